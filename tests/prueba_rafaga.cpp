// The loop under load: thousands of events, queued as fast as SDL takes
// them, are all handled, and a long burst leaves the program's memory where
// it was.
//
// SDL 1.2 holds at most 128 events at once (sdl12-compat keeps that limit;
// SDL_PushEvent gives -1 on a full queue), so a burst is pushed until the
// queue is full, one pass of the loop drains it, and the pushing goes on.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdio>
#include <string>
#include <vector>

#include "eventos_prueba.h"
#include "main.h"
#include "objetos.h"
#include "pantalla.h"
#include "teclado_prueba.h"

// Under AddressSanitizer malloc's own counters see nothing; its allocator
// counts instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

// A left click in the middle of the key.
void clic(std::vector<SDL_Event> &v, const char *etiqueta) {
  const Tecla &t = teclaDe(etiqueta);
  v.push_back(botonRaton(SDL_MOUSEBUTTONDOWN, centroX(t), centroY(t)));
  v.push_back(botonRaton(SDL_MOUSEBUTTONUP, centroX(t), centroY(t)));
}

size_t memoriaEnUso() {
  if (__sanitizer_get_current_allocated_bytes != nullptr)
    return __sanitizer_get_current_allocated_bytes();
  struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

class Rafaga : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    pantalla();
    if (lcd0S == nullptr) {
      ASSERT_EQ(1, load_files(const_cast<char *>(datos("caltrq.png").c_str()), nullptr,
                              const_cast<char *>(datos("fontlcd.ttf").c_str())));
      Creacion();
    }
  }
  void SetUp() override {
    vaciarCola();
    Fquit = 0;
    FunC();
  }

  // Pushes the events in order, a pass of the loop whenever the queue is
  // full and one at the end. Fails if a push is refused on a drained queue.
  void enviar(const std::vector<SDL_Event> &eventos) {
    int enCola = 0;
    for (SDL_Event e : eventos) {
      if (SDL_PushEvent(&e) != 0) {
        ASSERT_GT(enCola, 0) << "the empty queue refused an event";
        mayorRafaga = std::max(mayorRafaga, enCola);
        pasada();
        ++pasadas;
        enCola = 0;
        ASSERT_EQ(0, SDL_PushEvent(&e)) << "a drained queue refused an event";
      }
      ++enCola;
    }
    mayorRafaga = std::max(mayorRafaga, enCola);
    pasada();
    ++pasadas;
  }

  static std::string linea() { return lcd0S->label; }
  static std::string derecha(const std::string &t) { return std::string(15 - t.size(), ' ') + t; }

  int mayorRafaga = 0;
  int pasadas = 0;
};

TEST_F(Rafaga, AFullQueueIsDrainedInOnePass) {
  int cabidos = 0;
  for (SDL_Event e = teclaPulsada(cabidos % 2 ? SDLK_PLUS : SDLK_1); SDL_PushEvent(&e) == 0;
       e = teclaPulsada(++cabidos % 2 ? SDLK_PLUS : SDLK_1)) {
    ASSERT_LT(cabidos, 100000) << "the queue never fills";
  }
  std::printf("The queue took %d events\n", cabidos);
  RecordProperty("capacidad_cola", cabidos);
  ASSERT_GT(cabidos, 1);
  pasada();
  // 1 + 1 + ... shows the count after each +; an odd count ends on a 1.
  EXPECT_EQ(derecha(std::to_string(cabidos % 2 ? 1 : cabidos / 2)), linea());
  SDL_Event e;
  EXPECT_EQ(0, SDL_PollEvent(&e)) << "events left after the pass";
}

// 1 + 1 + ... + 1 = typed or clicked as one burst shows the exact count.
TEST_F(Rafaga, EveryEventOfALongSumIsHandled) {
  struct Caso {
    const char *como;
    int unos;
    void (*uno)(std::vector<SDL_Event> &);  // one "1 +"
  };
  const Caso casos[] = {
      {"keys", 1000,
       [](std::vector<SDL_Event> &v) {
         v.push_back(teclaPulsada(SDLK_1));
         v.push_back(teclaPulsada(SDLK_KP_PLUS));
       }},
      {"clicks", 500,
       [](std::vector<SDL_Event> &v) {
         clic(v, "1");
         clic(v, "+");
       }},
  };
  for (const Caso &c : casos) {
    FunC();
    std::vector<SDL_Event> eventos;
    for (int i = 0; i < c.unos; ++i) c.uno(eventos);
    eventos.push_back(teclaPulsada(SDLK_RETURN));
    mayorRafaga = pasadas = 0;
    enviar(eventos);
    std::printf("%s: %zu events in %d passes, up to %d at once\n", c.como, eventos.size(), pasadas,
                mayorRafaga);
    EXPECT_EQ(derecha(std::to_string(c.unos)), linea()) << c.como;
    EXPECT_FALSE(Ferror) << c.como;
  }
}

// Every kind of key, the error latch and its clearing, repaints: the same
// mix again and again must not keep any memory.
TEST_F(Rafaga, ALongBurstKeepsNoMemory) {
  std::vector<SDL_Event> mezcla;
  for (SDLKey k :
       {SDLK_1,           SDLK_2,      SDLK_PERIOD,      SDLK_5, SDLK_KP_MULTIPLY, SDLK_3,
        SDLK_KP_DIVIDE,   SDLK_0,      SDLK_RETURN,      SDLK_5, SDLK_r,           SDLK_BACKSPACE,
        SDLK_9,           SDLK_9,      SDLK_9,           SDLK_9, SDLK_9,           SDLK_9,
        SDLK_9,           SDLK_9,      SDLK_KP_MULTIPLY, SDLK_9, SDLK_9,           SDLK_9,
        SDLK_9,           SDLK_9,      SDLK_9,           SDLK_9, SDLK_9,           SDLK_RETURN,
        SDLK_KP_MULTIPLY, SDLK_RETURN, SDLK_DELETE,      SDLK_7, SDLK_MINUS,       SDLK_8,
        SDLK_RETURN})
    mezcla.push_back(teclaPulsada(k));
  clic(mezcla, "sqr");  // of a negative: latched
  clic(mezcla, "%");
  clic(mezcla, "C");
  mezcla.push_back(botonRaton(SDL_MOUSEBUTTONUP, 60, 300, SDL_BUTTON_RIGHT));

  auto repetir = [&](int veces) {
    std::vector<SDL_Event> eventos;
    for (int i = 0; i < veces; ++i) eventos.insert(eventos.end(), mezcla.begin(), mezcla.end());
    enviar(eventos);
  };
  repetir(20);  // warm-up: SDL_ttf's glyph cache, SDL's buffers
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(derecha("0"), linea());
  size_t antes = memoriaEnUso();
  repetir(120);
  size_t despues = memoriaEnUso();
  std::printf("%zu events: %zu bytes in use before, %zu after\n", 120 * mezcla.size(), antes,
              despues);
  EXPECT_EQ(derecha("0"), linea());
  // A leak of one text image per repaint would be tens of megabytes here.
  EXPECT_LE(despues, antes + 16 * 1024) << "grew by " << despues - antes << " bytes";
}

}  // namespace
