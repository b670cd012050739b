// port: one serial device at 115200 baud, 8 data bits, raw. Set MODEMDEVICE,
// then IniRs232, any number of PrintSerial, CloseRs232.
#ifndef PORT_H
#define PORT_H

#include <termios.h>

#include <cstdint>

extern "C" {
extern char *MODEMDEVICE;          // path of the device; the module's user sets it
extern int32_t MiBAUDIOS;          // termios speed code, B115200
extern int fdrs232;                // descriptor from the last successful open
extern struct termios newtermios;  // the settings IniRs232 applies

int IniRs232();                     // 0, or -1 with "Error RS 1/2/3" after an open
void PrintSerial(char *texto);      // the whole text, without its terminator
int CloseRs232();                   // always 0
void DelayMs(unsigned int ms);      // SDL_Delay
}

#endif
