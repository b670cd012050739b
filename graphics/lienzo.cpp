// lienzo: opening the display, loading pictures and fonts, blitting and text
// (first half), then the raster primitives that write straight into the
// display surface's pixels (second half). Start with init and load_files;
// every primitive ends in putpixel, the one place where a pixel is written.
#include "lienzo.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <limits.h>
#include <strings.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

// A failed start's line on standard error, beside the fixed one on standard
// output: what failed, named so that a person can find it, and the library's
// reason. Started from a menu, the program has no other way to say it.
__attribute__((format(printf, 1, 2))) static void avisar(const char *formato, ...) {
  std::fprintf(stderr, "%s: ", program_invocation_short_name);
  va_list argumentos;
  va_start(argumentos, formato);
  std::vfprintf(stderr, formato, argumentos);
  va_end(argumentos);
  std::fputc('\n', stderr);
}

// A path as the person would look for it: a relative one from the working
// directory, which is what a start from the wrong place gets wrong.
static const char *rutaCompleta(const char *path, char (&completa)[2 * PATH_MAX]) {
  char dir[PATH_MAX];
  if (path == nullptr) return "(null)";
  if (path[0] == '/' || getcwd(dir, sizeof dir) == nullptr) return path;
  std::snprintf(completa, sizeof completa, "%s/%s", dir, path);
  return completa;
}

static const char *pantallaNombrada() {
  const char *display = std::getenv("DISPLAY");
  return display != nullptr && display[0] != '\0' ? display : nullptr;
}

// Set by init, once SDL has chosen its driver; the clipboard and the screen
// reader ask it at every pass, so it is not asked of SDL again.
static bool pantallaReal = false;

bool PantallaReal() { return pantallaReal; }

// ---- Which display ----

static bool pantallaWayland = false;

bool PantallaWayland() { return pantallaWayland; }

static const char *waylandNombrada() {
  const char *wayland = std::getenv("WAYLAND_DISPLAY");
  return wayland != nullptr && wayland[0] != '\0' ? wayland : nullptr;
}

// SDL_VIDEODRIVER may be a list, tried in order ("wayland,x11"); SDL reads
// the names without regard to case.
static bool nombraWayland(const char *pedido) {
  for (const char *p = pedido; *p != '\0'; p += *p == ',') {
    size_t largo = std::strcspn(p, ",");
    if (largo == 7 && strncasecmp(p, "wayland", 7) == 0) return true;
    p += largo;
  }
  return false;
}

// A server listens on the Unix socket ruta (abstract when it starts with a
// NUL): a connection opened and closed at once, nothing said on it.
static bool escucha(const char *ruta, size_t largo) {
  sockaddr_un direccion = {};
  direccion.sun_family = AF_UNIX;
  if (largo > sizeof direccion.sun_path) return false;
  std::memcpy(direccion.sun_path, ruta, largo);
  int s = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s == -1) return false;
  bool abierta = connect(s, reinterpret_cast<const sockaddr *>(&direccion),
                         static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + largo)) == 0;
  close(s);
  return abierta;
}

// DISPLAY names an X server that takes connections: a local one (":0",
// "unix:1.0") at its socket, the abstract one first as Xlib tries them; one
// on another host is taken on trust, and SDL finds out.
static bool xResponde() {
  const char *display = pantallaNombrada();
  const char *dos = display != nullptr ? std::strrchr(display, ':') : nullptr;
  if (dos == nullptr) return false;
  const size_t maquina = static_cast<size_t>(dos - display);
  if (maquina != 0 && !(maquina == 4 && std::strncmp(display, "unix", 4) == 0)) return true;
  char *fin;
  long numero = std::strtol(dos + 1, &fin, 10);
  if (fin == dos + 1 || numero < 0) return false;
  char ruta[40] = "";  // ruta[0] is the abstract name's NUL
  int largo = std::snprintf(ruta + 1, sizeof ruta - 1, "/tmp/.X11-unix/X%ld", numero);
  return escucha(ruta, static_cast<size_t>(largo) + 1) ||
         escucha(ruta + 1, static_cast<size_t>(largo));
}

// The socket a Wayland client opens: WAYLAND_DISPLAY, a path or a name in
// XDG_RUNTIME_DIR, else wayland-0 there; its length, or -1 when it has none.
static int socketWayland(char *ruta, size_t capacidad) {
  const char *nombre = waylandNombrada() != nullptr ? waylandNombrada() : "wayland-0";
  const char *runtime = std::getenv("XDG_RUNTIME_DIR");
  int largo = nombre[0] == '/'     ? std::snprintf(ruta, capacidad, "%s", nombre)
              : runtime != nullptr ? std::snprintf(ruta, capacidad, "%s/%s", runtime, nombre)
                                   : -1;
  return largo < static_cast<int>(capacidad) ? largo : -1;
}

static bool sdlClasica();

// The display chosen takes a client: X's by Xlib itself, its authorisation
// included; Wayland's at its socket.
static bool pantallaResponde(Pantalla pantalla) {
  if (pantalla == kPantallaX) {
    Display *d = XOpenDisplay(nullptr);
    if (d != nullptr) XCloseDisplay(d);
    return d != nullptr;
  }
  // The classic SDL has no Wayland driver: a Wayland display is none for it.
  if (pantalla != kPantallaWayland || sdlClasica()) return false;
  char ruta[PATH_MAX];
  int largo = socketWayland(ruta, sizeof ruta);
  return largo > 0 && escucha(ruta, static_cast<size_t>(largo));
}

// WAYLAND_DISPLAY, or the socket a Wayland client tries without it.
static bool hayWayland() {
  if (waylandNombrada() != nullptr) return true;
  char ruta[PATH_MAX];
  return socketWayland(ruta, sizeof ruta) > 0 && access(ruta, F_OK) == 0;
}

// ---- A Wayland display that is gone ----

// libdecor, which draws and sizes SDL 2's Wayland windows, spins for ever in
// its part of SDL's event pumping once the connection has failed with events
// still queued, as when the compositor ends with the session: the program
// would turn at full speed and never see SDL's quit. SDL 2 tells of the lost
// connection with a quit event, at which the program ends then and there, as
// Xlib ends a program whose X server is gone; nothing can be drawn, handed
// over or freed on a display that is not there.
struct InfoSdl2 {  // SDL 2's SDL_SysWMinfo, whose Wayland part starts with the display
  SDL_version version;
  int subsistema;
  union {
    void *display;
    Uint8 relleno[64];
  } info;
};
static const int kSubsistemaWayland = 6;  // SDL_SYSWM_WAYLAND
static const Uint32 kSalirSdl2 = 0x100;   // SDL_QUIT
static void *displayWayland = nullptr;
static int (*errorDelDisplay)(void *) = nullptr;  // wl_display_get_error

void SalirSinPantalla() {
  if (displayWayland == nullptr || errorDelDisplay(displayWayland) == 0) return;
  std::fflush(nullptr);
  _exit(0);
}

static int alEventoSdl2(void *, void *evento) {
  Uint32 tipo;
  std::memcpy(&tipo, evento, sizeof tipo);  // every SDL 2 event starts with its type
  if (tipo == kSalirSdl2) SalirSinPantalla();
  return 1;
}

template <typename F>
static bool buscar(void *biblioteca, const char *nombre, F *destino) {
  void *p = dlsym(biblioteca, nombre);
  std::memcpy(destino, &p, sizeof p);
  return p != nullptr;
}

// The SDL 2 under sdl12-compat and libwayland are loaded already: nothing is
// loaded here.
static void vigilarWayland() {
  void *sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
  void *wayland = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  void *(*ventana)() = nullptr;
  void (*version)(SDL_version *) = nullptr;
  int (*info)(void *, InfoSdl2 *) = nullptr;
  void (*vigilar)(int (*)(void *, void *), void *) = nullptr;
  if (!sdl2 || !wayland || !buscar(RTLD_DEFAULT, "SDL12COMPAT_GetWindow", &ventana) ||
      !buscar(sdl2, "SDL_GetVersion", &version) || !buscar(sdl2, "SDL_GetWindowWMInfo", &info) ||
      !buscar(sdl2, "SDL_AddEventWatch", &vigilar) ||
      !buscar(wayland, "wl_display_get_error", &errorDelDisplay))
    return;
  InfoSdl2 i = {};
  version(&i.version);
  if (!info(ventana(), &i) || i.subsistema != kSubsistemaWayland || i.info.display == nullptr)
    return;
  displayWayland = i.info.display;
  vigilar(alEventoSdl2, nullptr);
}

static bool decidida = false;
static Pantalla elegida = kPantallaNinguna;

Pantalla ElegirPantalla() {
  if (decidida) return elegida;
  decidida = true;
  const char *pedido = std::getenv("SDL_VIDEODRIVER");
  const bool nombrado = pedido != nullptr && pedido[0] != '\0';
  if (nombrado && !nombraWayland(pedido)) {
    elegida = strcasecmp(pedido, "x11") == 0 ? kPantallaX : kPantallaOtra;
    return elegida;
  }
  // Unasked, SDL tries X before Wayland: the X server's socket need be tried
  // only where Wayland could take the window instead.
  const bool waylandPosible = nombrado || hayWayland();
  if (pantallaNombrada() != nullptr && (!waylandPosible || xResponde())) {
    elegida = kPantallaX;
    if (nombrado) setenv("SDL_VIDEODRIVER", "x11", 1);
  } else {
    elegida = hayWayland() ? kPantallaWayland : kPantallaNinguna;
  }
  return elegida;
}

// Only these put a window on a desktop. When no display answers, SDL falls
// back on others that draw where nobody sees (dummy, offscreen), or in the
// terminal or on the console (caca, aalib, fbcon, KMSDRM), and the program
// would run on unseen until killed.
static bool driverVisible() {
  char driver[32];
  if (SDL_VideoDriverName(driver, sizeof driver) == nullptr) return false;
  for (const char *visible : {"x11", "wayland"})
    if (std::strcmp(driver, visible) == 0) return true;
  return false;
}

static void avisarSinPantalla() {
  char x[PATH_MAX], wayland[PATH_MAX];
  if (pantallaNombrada() != nullptr)
    std::snprintf(x, sizeof x, "cannot open DISPLAY %s", pantallaNombrada());
  else
    std::snprintf(x, sizeof x, "DISPLAY is not set");
  if (sdlClasica())
    std::snprintf(wayland, sizeof wayland, "the classic SDL has no Wayland driver");
  else if (waylandNombrada() != nullptr)
    std::snprintf(wayland, sizeof wayland, "cannot connect to WAYLAND_DISPLAY %s",
                  waylandNombrada());
  else
    std::snprintf(wayland, sizeof wayland, "WAYLAND_DISPLAY is not set");
  avisar("no display to show the window on: no X display (%s) and no Wayland display (%s)", x,
         wayland);
}

// The classic SDL 1.2.15, not sdl12-compat (which says 1.2.50 and up).
static bool sdlClasica() { return SDL_Linked_Version()->patch < 50; }

static const RectanguloRGBA *iconoRectangulos = nullptr;
static int iconoLado = 0;
static int iconoCuantos = 0;

void IconoVentana(int lado, const RectanguloRGBA *r, int cuantos) {
  iconoRectangulos = r;
  iconoLado = lado;
  iconoCuantos = cuantos;
}

// _NET_WM_ICON's values, the icon a desktop reads first: width, height, then
// ARGB pixels; format 32 travels as longs, whatever their width. Kept once
// made, for SDL2's window too, which is made inside the video mode.
static unsigned long *iconoNetValores = nullptr;
static int iconoNetCuantos = 0;

const unsigned long *IconoNet(int *cuantos) {
  *cuantos = iconoNetCuantos;
  return iconoNetValores;
}

static void hacerIconoNet(SDL_Surface *icono) {
  const int cuantos = 2 + icono->w * icono->h;
  unsigned long *datos = static_cast<unsigned long *>(
      std::realloc(iconoNetValores, static_cast<size_t>(cuantos) * sizeof(unsigned long)));
  if (datos == nullptr) return;
  datos[0] = static_cast<unsigned long>(icono->w);
  datos[1] = static_cast<unsigned long>(icono->h);
  for (int y = 0; y < icono->h; ++y) {
    const Uint32 *fila = reinterpret_cast<const Uint32 *>(
        static_cast<const Uint8 *>(icono->pixels) + std::ptrdiff_t{y} * icono->pitch);
    for (int x = 0; x < icono->w; ++x) datos[2 + y * icono->w + x] = fila[x];
  }
  iconoNetValores = datos;
  iconoNetCuantos = cuantos;
}

// On the classic SDL's window, which exists, unshown, from SDL_Init on: that
// SDL sets only WM_HINTS' bitmap. sdl12-compat has no window before the video
// mode (wmwindow is 0); app/escritorio writes it there as SDL2 makes it.
static void iconoNet() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (iconoNetValores == nullptr || SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11 ||
      info.info.x11.display == nullptr || info.info.x11.wmwindow == 0)
    return;
  Display *d = info.info.x11.display;
  XChangeProperty(d, info.info.x11.wmwindow, XInternAtom(d, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char *>(iconoNetValores),
                  iconoNetCuantos);
}

// Before the video mode shows the window: a desktop reads the icon as it maps it.
static void ponerIcono() {
  if (iconoRectangulos == nullptr) return;
  SDL_Surface *icono = ImagenDeRectangulos(iconoLado, iconoLado, iconoRectangulos, iconoCuantos);
  if (icono == nullptr) return;
  SDL_WM_SetIcon(icono, nullptr);
  hacerIconoNet(icono);
  iconoNet();
  SDL_FreeSurface(icono);
}

int init(int width, int height) {
  const Pantalla pantalla = ElegirPantalla();  // before SDL reads SDL_VIDEODRIVER
  // A driver named in SDL_VIDEODRIVER is the user's own choice, visible or not.
  const char *pedido = std::getenv("SDL_VIDEODRIVER");
  const bool elegido = pedido != nullptr && pedido[0] != '\0';
  // Without a display the classic SDL falls back on caca or fbcon, which take
  // the terminal or the console at once: it is held to X, for SDL_Init only.
  const bool soloX = !elegido && sdlClasica();
  if (soloX) setenv("SDL_VIDEODRIVER", "x11", 1);
  const int iniciado = SDL_Init(SDL_INIT_EVERYTHING);
  if (soloX) unsetenv("SDL_VIDEODRIVER");
  if (iniciado == -1) {
    // Another subsystem (audio, a joystick) may be what failed, with the
    // display there: SDL's own words say what, as they do for a driver named
    // that is neither X's nor Wayland's. (SDL cannot be asked again: after a
    // failed SDL_Init sdl12-compat starts no video, and says it did.)
    if (pantalla != kPantallaOtra && !pantallaResponde(pantalla))
      avisarSinPantalla();
    else
      avisar("cannot start SDL: %s", SDL_GetError());
    SDL_Quit();
    return 0;
  }
  // No SDL timer is used (the loop sleeps with SDL_Delay, which needs none), and
  // the classic SDL's timer thread wakes a thousand times a second.
  SDL_QuitSubSystem(SDL_INIT_TIMER);
  pantallaReal = driverVisible();
  char driver[16];
  pantallaWayland =
      SDL_VideoDriverName(driver, sizeof driver) != nullptr && std::strcmp(driver, "wayland") == 0;
  if (!pantallaReal && !elegido) {
    avisarSinPantalla();
    SDL_Quit();
    return 0;
  }
  ponerIcono();
  SCREEN_WIDTH = width;
  SCREEN_HEIGHT = height;
  screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_BPP, SDL_SWSURFACE);
  if (screen == nullptr) {
    const char *nombre = pantallaWayland ? waylandNombrada() : pantallaNombrada();
    if (nombre == nullptr) nombre = pantallaWayland ? "wayland-0" : "(DISPLAY not set)";
    avisar("cannot open a %d x %d window on display %s: %s", SCREEN_WIDTH, SCREEN_HEIGHT, nombre,
           SDL_GetError());
    return 0;
  }
  std::printf("Profundidad bit=%d  byte=%d\n", screen->format->BitsPerPixel,
              screen->format->BytesPerPixel);
  if (pantallaWayland) vigilarWayland();
  if (TTF_Init() == -1) {
    std::printf("TTF_Init: %s\n", SDL_GetError());
    avisar("cannot start SDL_ttf: %s", SDL_GetError());
    return 0;
  }
  return 1;
}

SDL_Surface *load_image(char *path) {
  char completa[2 * PATH_MAX];
  SDL_Surface *loaded = IMG_Load(path);
  if (loaded == nullptr) {
    std::printf("Error al cargar %s\n", path != nullptr ? path : "(null)");
    avisar("cannot load the picture %s: %s", rutaCompleta(path, completa), IMG_GetError());
    return nullptr;
  }
  SDL_Surface *converted = SDL_DisplayFormat(loaded);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) {
    avisar("cannot convert the picture %s to the display's format: %s",
           rutaCompleta(path, completa), SDL_GetError());
    return nullptr;
  }
  SDL_SetColorKey(converted, SDL_SRCCOLORKEY, SDL_MapRGB(converted->format, 0, 255, 255));
  return converted;
}

// Opens one size of the font; the message names the global that failed.
static int open_font(TTF_Font *&into, char *path, int size, const char *message) {
  into = TTF_OpenFont(path, size);
  if (into != nullptr) return 1;
  std::puts(message);
  char completa[2 * PATH_MAX];
  avisar("cannot open the font %s at %d points: %s", rutaCompleta(path, completa), size,
         TTF_GetError());
  return 0;
}

int load_files(char *first, char *second, char *fontpath) {
  if (first != nullptr && (background = load_image(first)) == nullptr) return 0;
  if (second != nullptr && (dots = load_image(second)) == nullptr) return 0;
  if (fontpath == nullptr) return 1;
  return open_font(font, fontpath, SIZEfont, "Error cargando Font") &&
         open_font(font1, fontpath, SIZEfont1, "Error cargando Font1") &&
         open_font(font2, fontpath, SIZEfont2, "Error cargando Font2");
}

// The fonts go with the libraries: nothing draws text after this. The globals
// keep their values, as nothing may draw afterwards anyway.
void clean_up() {
  SDL_FreeSurface(background);
  SDL_FreeSurface(dots);
  for (TTF_Font *f : {font, font1, font2})
    if (f != nullptr) TTF_CloseFont(f);
  TTF_Quit();
  SDL_Quit();
}

void apply_surfaceB(int x, int y, SDL_Surface *source, SDL_Surface *destination, SDL_Rect *clip) {
  // This SDL refuses a null source but dereferences a null destination.
  if (source == nullptr || destination == nullptr) return;
  // Positions are signed 16-bit: a far coordinate wraps, as SDL_Rect does.
  SDL_Rect position;
  position.x = static_cast<Sint16>(x);
  position.y = static_cast<Sint16>(y);
  position.w = 0;
  position.h = 0;
  SDL_UpperBlit(source, clip, destination, &position);
}

void apply_surface(int x, int y, SDL_Surface *source, SDL_Surface *destination) {
  apply_surfaceB(x, y, source, destination, nullptr);
}

void PintarTexto(int x, int y, const char *text, TTF_Font *fuente, SDL_Color color) {
  if (fuente == nullptr || text == nullptr) return;  // before load_files nothing can render
  SDL_Surface *image = TTF_RenderText_Solid(fuente, text, color);
  if (image == nullptr) return;
  apply_surface(x, y, image, screen);
  SDL_FreeSurface(image);
}

void PrintTexto(int x, int y, char *text) { PintarTexto(x, y, text, font, ColorDefault); }

void PrintTexto(int x, int y, char *text, TTF_Font *fuente) {
  PintarTexto(x, y, text, fuente, ColorDefault);
}

// Reads the source in its own format and writes the result in the same
// masks, so no conversion of the whole picture is made first.
SDL_Surface *ReducirSuperficie(SDL_Surface *origen, int lado) {
  if (origen == nullptr || lado < 1) return nullptr;
  const SDL_PixelFormat *f = origen->format;
  if (f->BytesPerPixel != 4) return nullptr;
  SDL_Surface *reducida = SDL_CreateRGBSurface(SDL_SWSURFACE, origen->w / lado, origen->h / lado,
                                               32, f->Rmask, f->Gmask, f->Bmask, 0);
  if (reducida == nullptr) return nullptr;
  const Uint32 bloque = static_cast<Uint32>(lado * lado), media = bloque / 2;  // rounds
  for (int y = 0; y < reducida->h; ++y)
    for (int x = 0; x < reducida->w; ++x) {
      Uint32 r = 0, g = 0, b = 0;
      for (int dy = 0; dy < lado; ++dy) {
        const Uint32 *fila =
            reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(origen->pixels) +
                                             std::ptrdiff_t{y * lado + dy} * origen->pitch);
        for (int dx = 0; dx < lado; ++dx) {
          Uint32 p = fila[x * lado + dx];
          r += (p & f->Rmask) >> f->Rshift;
          g += (p & f->Gmask) >> f->Gshift;
          b += (p & f->Bmask) >> f->Bshift;
        }
      }
      Uint32 *destino = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(reducida->pixels) +
                                                   std::ptrdiff_t{y} * reducida->pitch);
      destino[x] = (r + media) / bloque << f->Rshift | (g + media) / bloque << f->Gshift |
                   (b + media) / bloque << f->Bshift;
    }
  return reducida;
}

// ---- Raster primitives ----

SDL_Surface *ImagenDeRectangulos(int ancho, int alto, const RectanguloRGBA *r, int cuantos) {
  // The table's colours are in this image's own layout, so each fills as it is.
  SDL_Surface *imagen = SDL_CreateRGBSurface(SDL_SWSURFACE, ancho, alto, 32, 0x00FF0000, 0x0000FF00,
                                             0x000000FF, 0xFF000000);
  if (imagen == nullptr) return nullptr;
  SDL_FillRect(imagen, nullptr, 0);
  for (int i = 0; i < cuantos; ++i) {
    SDL_Rect caja = {r[i].x, r[i].y, static_cast<Uint16>(r[i].w), static_cast<Uint16>(r[i].h)};
    SDL_FillRect(imagen, &caja, r[i].argb);
  }
  return imagen;
}

void setcolor(unsigned char r, unsigned char g, unsigned char b) {
  ColorDefault.r = r;
  ColorDefault.g = g;
  ColorDefault.b = b;
}

// The one place where a pixel is written, so the one place that clips.
void putpixel(int x, int y, SDL_Color color) {
  if (screen == nullptr || screen->pixels == nullptr) return;
  if (x < 0 || y < 0 || x >= screen->w || y >= screen->h) return;
  Uint32 pixel = SDL_MapRGB(screen->format, color.r, color.g, color.b);
  int bytes = screen->format->BytesPerPixel;
  if (bytes < 1 || bytes > 4) return;
  Uint8 *at = static_cast<Uint8 *>(screen->pixels) + std::ptrdiff_t{y} * screen->pitch +
              std::ptrdiff_t{x} * bytes;
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<Uint8>(pixel >> (8 * i));
}

void plot(int x, int y) { putpixel(x, y, ColorDefault); }

// Deltas, error and counter are 16-bit: exact up to 32767, and a line never
// takes more than 65535 steps whatever it is given. A delta cut to 16 bits is
// never larger than the real one, and the minor coordinate steps at most its
// delta times, so both running coordinates stay between the endpoints: int.
static void sloped_line(int sx0, int sy0, int ex, int ey) {
  int step_x = ex > sx0 ? 1 : -1;
  uint16_t dx = static_cast<uint16_t>(step_x > 0 ? int64_t{ex} - sx0 : int64_t{sx0} - ex);
  uint16_t dy = static_cast<uint16_t>(int64_t{ey} - sy0);
  uint16_t error = 0;
  int x = sx0, y = sy0;
  plot(x, y);
  if (dx > dy) {
    for (uint16_t i = 0; i < dx; ++i) {
      x += step_x;
      error = static_cast<uint16_t>(error + dy);
      if (error >= dx) {
        error = static_cast<uint16_t>(error - dx);
        ++y;
      }
      plot(x, y);
    }
  } else {
    for (uint16_t i = 0; i < dy; ++i) {
      ++y;
      error = static_cast<uint16_t>(error + dx);
      if (error >= dy) {
        error = static_cast<uint16_t>(error - dy);
        x += step_x;
      }
      plot(x, y);
    }
  }
}

void line(int x1, int y1, int x2, int y2) {
  if (screen == nullptr) return;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x1 == x2) {
    if (y1 > y2) std::swap(y1, y2);
    if (y1 < 0) y1 = 0;
    if (y2 > screen->h - 1) y2 = screen->h - 1;
    for (int y = y1; y <= y2; ++y) plot(x1, y);
  } else if (y1 == y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (x1 < 0) x1 = 0;
    if (x2 > screen->w - 1) x2 = screen->w - 1;
    for (int x = x1; x <= x2; ++x) plot(x, y1);
  } else if (y1 < y2) {
    sloped_line(x1, y1, x2, y2);
  } else {
    sloped_line(x2, y2, x1, y1);
  }
}

void box(int x1, int y1, int x2, int y2) {
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 < 0) x2 = 0;
  if (y2 < 0) y2 = 0;
  line(x1, y1, x2, y1);
  line(x2, y1, x2, y2);
  line(x2, y2, x1, y2);
  line(x1, y2, x1, y1);
}

static int clamp_to(int v, int last) { return v < 0 ? 0 : (v > last ? last : v); }

void bar(int x1, int y1, int x2, int y2) {
  if (screen == nullptr) return;
  int w = screen->w, h = screen->h;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = clamp_to(x1, w - 1);
  x2 = clamp_to(x2, w - 1);
  y1 = clamp_to(y1, h - 1);
  y2 = clamp_to(y2, h - 1);
  for (int y = y1; y < y2; ++y) line(x1, y, x2, y);
}
