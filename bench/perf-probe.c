/* perf-probe: runs one X11 program on an otherwise empty X server and prints
 * the four figures of bench/perf-compare as one line of name=value pairs.
 *
 *   perf-probe [-k KEYSYM]... [-n PRESSES] [-i IDLE_S] -- PROGRAM [ARG]...
 *
 * A frame is the window's pixels after the X server has reported damage on
 * the screen (XDamage on the root window, so drawing into any of the
 * program's subwindows counts). Times are CLOCK_MONOTONIC.
 *   first_ms  fork/exec to the first frame equal to the settled picture (the
 *             window unchanged for SETTLE_MS); an early partial paint, such as
 *             a fill before the picture is loaded, does not count
 *   map_ms    fork/exec to the MapNotify of the program's top-level window
 *   rss_kib   VmRSS of /proc/PID/status 1 s after the first frame; threads too
 *   idle_ms   utime+stime of /proc/PID/stat over IDLE_S seconds untouched
 *   key_*     XTest key press to the first frame that differs from the one
 *             before it; the keys given with -k are pressed in turn (a digit,
 *             then a key that clears), each after a random 30-80 ms pause so
 *             that the press falls anywhere in a program's polling pass
 * Build: cc -O2 perf-probe.c -lXtst -lXdamage -lXext -lX11 */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { SETTLE_MS = 1000, START_LIMIT_MS = 20000, KEY_LIMIT_MS = 1000, MAX_KEYS = 8 };

static Display *dpy;
static Window root;
static int damage_event;
static Damage damage;
static pid_t child;

/* The program's window: where it is on the screen and the image grabbed. */
static Window win;
static int wx, wy, ww, wh;
static XImage *img;
static XShmSegmentInfo shm;

/* A window may go before it is looked at (toolkits map helper windows). */
static int x_failed;
static int note_x_error(Display *d, XErrorEvent *e) {
  (void)d;
  (void)e;
  x_failed = 1;
  return 0;
}

static double now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void die(const char *what) {
  fprintf(stderr, "perf-probe: %s\n", what);
  if (child > 0) kill(child, SIGKILL);
  exit(1);
}

/* Waits for the next X event until the deadline; 0 when none came. */
static int next_event(XEvent *e, double deadline) {
  while (!XPending(dpy)) {
    double left = deadline - now_ms();
    if (left <= 0) return 0;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
  XNextEvent(dpy, e);
  return 1;
}

/* (Re)makes the shared image for the window at its present place and size. */
static void place(int x, int y, int w, int h) {
  int sw = DisplayWidth(dpy, DefaultScreen(dpy)), sh = DisplayHeight(dpy, DefaultScreen(dpy));
  if (x < 0 || y < 0 || x + w > sw || y + h > sh) die("window not wholly on the screen");
  wx = x;
  wy = y;
  if (img != NULL && w == ww && h == wh) return;
  if (img != NULL) {
    XShmDetach(dpy, &shm);
    shmdt(shm.shmaddr);
    img->data = NULL;
    XDestroyImage(img);
  }
  ww = w;
  wh = h;
  img = XShmCreateImage(dpy, DefaultVisual(dpy, DefaultScreen(dpy)),
                        DefaultDepth(dpy, DefaultScreen(dpy)), ZPixmap, NULL, &shm, ww, wh);
  shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * img->height, IPC_CREAT | 0600);
  shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
  shm.readOnly = False;
  XShmAttach(dpy, &shm);
  shmctl(shm.shmid, IPC_RMID, NULL);
}

/* Toolkits place the window after mapping it (SDL centres it), so every
 * grab asks where it is now. */
static int locate(void) {
  XWindowAttributes a;
  Window unused;
  int x, y;
  x_failed = 0;
  if (!XGetWindowAttributes(dpy, win, &a) || x_failed || a.map_state != IsViewable) return 0;
  XTranslateCoordinates(dpy, win, root, 0, 0, &x, &y, &unused);
  place(x, y, a.width, a.height);
  return 1;
}

/* The window's pixels as one number (FNV-1a). */
static uint64_t grab(void) {
  if (win == None || !locate()) {
    win = None;
    return 0;
  }
  XShmGetImage(dpy, root, img, wx, wy, AllPlanes);
  uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < wh; ++y) {
    const unsigned char *row = (const unsigned char *)img->data + (size_t)y * img->bytes_per_line;
    for (int x = 0; x < ww * img->bits_per_pixel / 8; ++x) h = (h ^ row[x]) * 1099511628211ull;
  }
  return h;
}

/* Handles one event of the start: the top-level window's map, or damage.
 * Returns 1 for damage on the screen (already re-armed). */
static int handle(XEvent *e) {
  if (e->type == MapNotify && win == None && e->xmap.event == root && !e->xmap.override_redirect) {
    XWindowAttributes a;
    x_failed = 0;
    if (XGetWindowAttributes(dpy, e->xmap.window, &a) && !x_failed && a.width > 40 && a.height > 40)
      win = e->xmap.window;
    return 0;
  }
  if (e->type == damage_event + XDamageNotify) {
    XDamageSubtract(dpy, damage, None, None);
    return 1;
  }
  /* Some toolkits map a window for a moment before the real one. */
  if ((e->type == UnmapNotify && e->xunmap.window == win) ||
      (e->type == DestroyNotify && e->xdestroywindow.window == win))
    win = None;
  return 0;
}

static long proc_ticks(void) {
  char path[64], buf[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)child);
  FILE *f = fopen(path, "r");
  if (f == NULL) die("program gone");
  size_t n = fread(buf, 1, sizeof buf - 1, f);
  fclose(f);
  buf[n] = 0;
  const char *p = strrchr(buf, ')'); /* the command name may hold blanks */
  unsigned long ut = 0, st = 0;
  if (p == NULL ||
      sscanf(p + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu", &ut, &st) != 2)
    die("cannot read /proc/PID/stat");
  return (long)(ut + st);
}

static long proc_status(const char *field) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)child);
  FILE *f = fopen(path, "r");
  if (f == NULL) die("program gone");
  long v = -1;
  size_t len = strlen(field);
  while (fgets(line, sizeof line, f))
    if (strncmp(line, field, len) == 0 && line[len] == ':') v = atol(line + len + 1);
  fclose(f);
  return v;
}

static int compare_doubles(const void *a, const void *b) {
  double x = *(const double *)a, y = *(const double *)b;
  return (x > y) - (x < y);
}

/* Waits until the window has shown no new damage for quiet_ms. */
static void wait_quiet(double quiet_ms, double limit_ms) {
  double end = now_ms() + limit_ms, quiet = now_ms() + quiet_ms;
  XEvent e;
  while (now_ms() < end) {
    if (!next_event(&e, quiet < end ? quiet : end)) return;
    if (handle(&e)) quiet = now_ms() + quiet_ms;
  }
}

int main(int argc, char **argv) {
  const char *keys[MAX_KEYS];
  int nkeys = 0, presses = 20, idle_s = 10, opt;
  while ((opt = getopt(argc, argv, "+k:n:i:")) != -1) {
    if (opt == 'k' && nkeys < MAX_KEYS)
      keys[nkeys++] = optarg;
    else if (opt == 'n')
      presses = atoi(optarg);
    else if (opt == 'i')
      idle_s = atoi(optarg);
    else
      die("usage: perf-probe [-k KEYSYM]... [-n PRESSES] [-i IDLE_S] -- PROGRAM [ARG]...");
  }
  if (optind >= argc) die("no program given");
  if ((dpy = XOpenDisplay(NULL)) == NULL) die("cannot open the display");
  int ev, er, major, minor;
  if (!XDamageQueryExtension(dpy, &damage_event, &er)) die("no XDamage");
  if (!XTestQueryExtension(dpy, &ev, &er, &major, &minor)) die("no XTest");
  if (!XShmQueryExtension(dpy)) die("no MIT-SHM");
  XSetErrorHandler(note_x_error);
  root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  damage = XDamageCreate(dpy, root, XDamageReportNonEmpty);
  /* The pointer stays in a far corner: keys go to the focus window and no
   * cursor is drawn over the program's pixels. */
  XWarpPointer(dpy, None, root, 0, 0, 0, 0, DisplayWidth(dpy, 0) - 1, DisplayHeight(dpy, 0) - 1);
  XSync(dpy, False);
  while (XPending(dpy)) {
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == damage_event + XDamageNotify) XDamageSubtract(dpy, damage, None, None);
  }

  /* ---- Start: exec to the settled picture ---- */
  double t0 = now_ms(), mapped = -1;
  child = fork();
  if (child == 0) {
    dup2(2, 1); /* the program's own output stays off the figures */
    execvp(argv[optind], argv + optind);
    _exit(127);
  }
  double times[4096];
  uint64_t hashes[4096];
  int frames = 0;
  double last_damage = 0, end = t0 + START_LIMIT_MS;
  XEvent e;
  for (;;) {
    double deadline = win == None ? end : last_damage + SETTLE_MS;
    if (deadline > end) deadline = end;
    if (!next_event(&e, deadline)) break;
    Window before = win;
    int damaged = handle(&e);
    if (before == None && win != None) {
      mapped = now_ms() - t0;
      last_damage = now_ms();
    }
    double seen = now_ms();
    if (damaged && win != None && frames < 4096) {
      times[frames] = seen - t0;
      hashes[frames++] = grab();
      last_damage = now_ms();
    }
  }
  uint64_t settled = grab();
  if (win == None) die("no window appeared");
  double first = -1;
  for (int i = 0; i < frames && first < 0; ++i)
    if (hashes[i] == settled) first = times[i];
  if (first < 0) first = frames > 0 ? times[frames - 1] : mapped;

  /* ---- Memory 1 s after the first frame, then the idle program ---- */
  double rss_at = t0 + first + 1000;
  while (now_ms() < rss_at) usleep(1000);
  long rss = proc_status("VmRSS"), threads = proc_status("Threads");
  long before_idle = proc_ticks();
  usleep((useconds_t)idle_s * 1000000);
  long idle_ticks = proc_ticks() - before_idle;
  double idle_ms = idle_ticks * 1000.0 / sysconf(_SC_CLK_TCK);

  /* ---- Key press to changed frame ---- */
  XSetInputFocus(dpy, win, RevertToPointerRoot, CurrentTime);
  XSync(dpy, False);
  wait_quiet(200, 2000);
  double lat[1024];
  int timed = 0, missed = 0;
  srand((unsigned)getpid());
  for (int i = 0; i < presses && nkeys > 0 && timed < 1024; ++i) {
    KeyCode code = XKeysymToKeycode(dpy, XStringToKeysym(keys[i % nkeys]));
    if (code == 0) die("unknown key");
    usleep((useconds_t)(30000 + rand() % 50000));
    wait_quiet(20, 500);
    uint64_t shown = grab();
    double pressed = now_ms(), changed = -1, limit = pressed + KEY_LIMIT_MS;
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XFlush(dpy);
    while (changed < 0 && next_event(&e, limit)) {
      double seen = now_ms(); /* the grab takes time of its own */
      if (handle(&e) && grab() != shown) changed = seen;
    }
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    XFlush(dpy);
    if (changed < 0)
      ++missed;
    else
      lat[timed++] = changed - pressed;
  }
  qsort(lat, (size_t)timed, sizeof lat[0], compare_doubles);

  printf("first_ms=%.1f map_ms=%.1f rss_kib=%ld threads=%ld idle_ms=%.0f", first, mapped, rss,
         threads, idle_ms);
  if (timed > 0)
    printf(" key_med_ms=%.2f key_max_ms=%.2f",
           timed % 2 ? lat[timed / 2] : (lat[timed / 2 - 1] + lat[timed / 2]) / 2, lat[timed - 1]);
  else
    printf(" key_med_ms=- key_max_ms=-");
  printf(" keys=%d missed=%d frames=%d\n", timed, missed, frames);
  fflush(stdout);

  kill(child, SIGTERM);
  for (int i = 0; i < 300 && waitpid(child, NULL, WNOHANG) == 0; ++i) usleep(10000);
  if (waitpid(child, NULL, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
  }
  XShmDetach(dpy, &shm);
  shmdt(shm.shmaddr);
  XCloseDisplay(dpy);
  return 0;
}
