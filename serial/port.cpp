// The serial module: one device, raw 8-bit at 115200 baud. Start at
// IniRs232(), which opens the device and applies the settings it fills into
// newtermios (never cleared: a field it does not set keeps its start value,
// 0); PrintSerial() then pushes whole texts through the non-blocking
// descriptor, and CloseRs232() lets it go.
#include "port.h"

#include <SDL/SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

char *MODEMDEVICE = nullptr;
int32_t MiBAUDIOS = B115200;
int fdrs232 = 0;
struct termios newtermios;

// fdrs232 keeps its last number after a close or a failed open, and starts
// as 0, standard input; only this flag says whether the number is ours.
static bool abierto = false;

static int falla(const char *mensaje) {
  std::printf("%s\n", mensaje);
  return -1;
}

int IniRs232() {
  // A second open must not leak the device we still hold.
  CloseRs232();
  if (MODEMDEVICE == nullptr) return -1;
  fdrs232 = open(MODEMDEVICE, O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fdrs232 < 0) return -1;
  abierto = true;

  newtermios.c_cflag = MiBAUDIOS | CLOCAL | CREAD | CS8;
  newtermios.c_iflag = IGNPAR;
  newtermios.c_oflag = 0;
  newtermios.c_lflag = 0;
  newtermios.c_cc[VMIN] = 0;
  newtermios.c_cc[VTIME] = 0;
  cfsetospeed(&newtermios, MiBAUDIOS);
  cfsetispeed(&newtermios, MiBAUDIOS);

  if (tcflush(fdrs232, TCIFLUSH) == -1) return falla("Error RS 1");
  if (tcflush(fdrs232, TCOFLUSH) == -1) return falla("Error RS 2");
  if (tcsetattr(fdrs232, TCSANOW, &newtermios) == -1) return falla("Error RS 3");
  fcntl(fdrs232, F_SETFL, O_NONBLOCK);
  std::printf("YES-- %s \n", MODEMDEVICE);
  return 0;
}

static int64_t ahoraMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// What the line needs for n bytes (10 bits each at 115200 baud), four times
// over and a second more, so a slow reader is waited for but a dead one is not.
static int64_t plazoMs(size_t n) {
  const double bytesPorMs = 115200.0 / 10.0 / 1000.0;
  return static_cast<int64_t>(4.0 * static_cast<double>(n) / bytesPorMs) + 1000;
}

void PrintSerial(const char *texto) {
  if (!abierto || texto == nullptr) return;
  size_t resto = std::strlen(texto);
  const int64_t limite = ahoraMs() + plazoMs(resto);
  while (resto > 0) {
    const ssize_t hecho = write(fdrs232, texto, resto);
    if (hecho > 0) {
      texto += hecho;
      resto -= static_cast<size_t>(hecho);
      continue;
    }
    if (hecho < 0 && errno == EINTR) continue;
    if (hecho < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return;
    // The device is full: wait for room rather than drop the rest.
    const int64_t espera = limite - ahoraMs();
    if (espera <= 0) return;
    pollfd p = {fdrs232, POLLOUT, 0};
    const int listo = poll(&p, 1, static_cast<int>(std::min<int64_t>(espera, 1000)));
    if (listo < 0 && errno != EINTR) return;
    if (listo > 0 && !(p.revents & POLLOUT)) return;
  }
}

int CloseRs232() {
  if (abierto) close(fdrs232);
  abierto = false;
  return 0;
}

void DelayMs(unsigned int ms) { SDL_Delay(ms); }
