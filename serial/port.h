// port: one serial device at 115200 baud, 8 data bits, raw. Set MODEMDEVICE,
// then IniRs232, any number of PrintSerial, CloseRs232. Linked under plain C
// names. Diagnostics go to standard output. While no device is held (before
// the first open, after CloseRs232, after a failed open) PrintSerial and
// CloseRs232 touch no descriptor, whatever number fdrs232 still shows.
#ifndef PORT_H
#define PORT_H

#include <termios.h>

#include <cstdint>

extern "C" {
// ---- Settings and state ----
extern char *MODEMDEVICE;          // path of the device; the module's user sets it
extern int32_t MiBAUDIOS;          // termios speed code, B115200
extern int fdrs232;                // what the last open gave (0 before any, -1 if it failed)
extern struct termios newtermios;  // what IniRs232 fills in and applies whole; the rest stays 0

// ---- Operations ----
int IniRs232();                       // 0, or -1 (after an open, with "Error RS 1/2/3")
void PrintSerial(const char *texto);  // the whole text, no terminator; waits while the line is full
int CloseRs232();                     // always 0; also releases a device whose setup failed
void DelayMs(unsigned int ms);        // SDL_Delay
}

#endif
