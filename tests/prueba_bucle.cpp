// The main loop's pass: the tick counters and the handling of queued events.
#include <gtest/gtest.h>

#include <string>

#include "calculadora_prueba.h"
#include "eventos_prueba.h"
#include "objetos.h"

// The screen-reader module's, as its bridge starts and as it goes.
void escucharTeclas();
void callarTeclas();

namespace {

TEST(MiTimer, CountersReloadAfterTheirPeriods) {
  tiempo1 = 25, tiempo2 = 50, tiempo3 = 100, segundos = 0;
  for (int i = 0; i < 26; ++i) MiTimer();
  EXPECT_EQ(25, tiempo1);
  EXPECT_EQ(24, tiempo2);
  for (int i = 26; i < 101; ++i) MiTimer();
  EXPECT_EQ(100, tiempo3);
  EXPECT_EQ(1, segundos);
  EXPECT_EQ(0, tiempo2);  // reloaded at the 51st pass, 50 more since
  for (int i = 101; i < 202; ++i) MiTimer();
  EXPECT_EQ(2, segundos);
}

// A pass over a plain background: a pixel marked on the screen survives
// until a repaint copies the background over it.
class Pasada : public ConFondoLiso {
 protected:
  void SetUp() override {
    ConFondoLiso::SetUp();
    vaciarCola();
    Fquit = 0;
    FunC();
    marcar();
  }
  void TearDown() override {
    ConFondoLiso::TearDown();
    Fquit = 0;
  }
  static void marcar() {
    setcolor(255, 0, 255);
    plot(1, 1);
  }
  static bool repintada() { return pixel(1, 1) == fondo(); }
  static std::string linea() { return lcd0S->label; }
};

TEST_F(Pasada, KeysQueuedAfterEscapeAreStillHandled) {
  encolar(teclaPulsada(SDLK_ESCAPE));
  encolar(teclaPulsada(SDLK_5));
  pasada();
  EXPECT_EQ(1, Fquit);
  EXPECT_EQ("              5", linea());
}

// The classic SDL's SDL_EventState empties SDL's queue, and the module sets
// it for the key releases as the bridge starts and as it goes: a key that
// waits then is still the loop's.
TEST_F(Pasada, AKeyWaitingAsTheReadersKeysStartOrStopIsHandled) {
  encolar(teclaPulsada(SDLK_7));
  escucharTeclas();
  pasada();
  EXPECT_EQ("              7", linea());
  encolar(teclaPulsada(SDLK_8));
  callarTeclas();
  pasada();
  EXPECT_EQ("             78", linea());
}

TEST_F(Pasada, CloseRequestEndsTheLoop) {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  pasada();
  EXPECT_EQ(1, Fquit);
}

TEST_F(Pasada, LeftReleaseRunsTheKeyUnderThePointer) {
  encolar(botonRaton(SDL_MOUSEBUTTONDOWN, 36, 308));  // pressed on 7...
  encolar(botonRaton(SDL_MOUSEBUTTONUP, 100, 308));   // ...released on 8
  pasada();
  EXPECT_EQ("              8", linea());
  EXPECT_EQ(100, mouse_x);
  EXPECT_EQ(308, mouse_y);
  EXPECT_TRUE(repintada());
}

TEST_F(Pasada, OtherReleasesRepaintAndRunNothing) {
  for (Uint8 cual : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE}) {
    marcar();
    encolar(botonRaton(SDL_MOUSEBUTTONUP, 36, 308, cual));
    pasada();
    EXPECT_EQ("              0", linea()) << int(cual);
    EXPECT_TRUE(repintada()) << int(cual);
  }
}

TEST_F(Pasada, PressAloneAndMotionOnlyRecordOrIgnore) {
  encolar(botonRaton(SDL_MOUSEBUTTONDOWN, 36, 308));
  SDL_Event e = {};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 100;
  e.motion.y = 100;
  SDL_PushEvent(&e);
  pasada();
  EXPECT_EQ(36, mouse_x);
  EXPECT_EQ(308, mouse_y);
  EXPECT_EQ("              0", linea());
  EXPECT_FALSE(repintada());
}

TEST_F(Pasada, RRepaintsAndChangesNothingElse) {
  encolar(teclaPulsada(SDLK_r));
  pasada();
  EXPECT_TRUE(repintada());
  EXPECT_EQ("              0", linea());
  EXPECT_EQ(0, Fquit);
}

// Held modifiers change no binding: Control, Shift or Alt with a digit still
// type it. The clipboard's combinations do nothing where there is no X
// display, as here; C, V and Insert alone are bound to nothing.
TEST_F(Pasada, ModifiersLeaveEveryBindingAsItIs) {
  const struct {
    SDLKey simbolo;
    int modificadores;
    const char *linea;
  } casos[] = {
      {SDLK_2, KMOD_LCTRL, "              2"},
      {SDLK_KP3, KMOD_RCTRL, "             23"},
      {SDLK_4, KMOD_LSHIFT, "            234"},
      {SDLK_5, KMOD_LALT, "           2345"},
      {SDLK_6, KMOD_LCTRL | KMOD_LSHIFT | KMOD_NUM, "          23456"},
      {SDLK_c, KMOD_LCTRL, "          23456"},
      {SDLK_v, KMOD_RCTRL, "          23456"},
      {SDLK_INSERT, KMOD_LSHIFT, "          23456"},
      {SDLK_INSERT, KMOD_LCTRL, "          23456"},
      {SDLK_c, KMOD_NONE, "          23456"},
      {SDLK_v, KMOD_NONE, "          23456"},
      {SDLK_INSERT, KMOD_NONE, "          23456"},
      {SDLK_PERIOD, KMOD_LCTRL, "         23456."},
      {SDLK_BACKSPACE, KMOD_LCTRL, "              0"},
  };
  for (const auto &c : casos) {
    encolar(teclaPulsada(c.simbolo, static_cast<SDLMod>(c.modificadores)));
    pasada();
    EXPECT_EQ(c.linea, linea()) << c.simbolo << " with " << c.modificadores;
  }
}

// What another window covered is gone until the exposure that SDL reports
// repaints it; a change of focus alone repaints nothing.
TEST_F(Pasada, ExposureRepaintsAndFocusDoesNot) {
  SDL_Event e = {};
  e.type = SDL_ACTIVEEVENT;
  e.active.state = SDL_APPINPUTFOCUS;
  SDL_PushEvent(&e);
  pasada();
  EXPECT_FALSE(repintada());
  e = {};
  e.type = SDL_VIDEOEXPOSE;
  SDL_PushEvent(&e);
  pasada();
  EXPECT_TRUE(repintada());
  EXPECT_EQ("              0", linea());
}

TEST_F(Pasada, ABurstOfQueuedKeysIsHandledInOnePass) {
  // 1 + 1 + ... : the queue holds at most a few hundred events at once.
  for (int i = 0; i < 60; ++i) {
    encolar(teclaPulsada(SDLK_1));
    encolar(teclaPulsada(SDLK_KP_PLUS));
  }
  pasada();
  EXPECT_EQ("             60", linea());
}

}  // namespace
