// Buttons: the two faces pixel by pixel, the centred label, hiding, the hit
// test on every edge and the Valor lines.
#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "prueba_objetos.h"

using BotonesTest = ObjetosTest;

namespace {

// A button at (20, 30) of 60 x 24: far corner (80, 54).
const std::vector<Punto> kElevada = {
    {20, 30, 0, 0, 0},
    {21, 31, 100, 100, 100},
    {22, 32, 150, 150, 150},
    {23, 33, 230, 230, 230},
    {80, 54, 0, 0, 0},
    {79, 53, 100, 100, 100},
    {78, 52, 150, 150, 150},
    {77, 51, 230, 230, 230},
    {80, 30, 0, 0, 0},
    {20, 54, 0, 0, 0},
    {50, 54, 0, 0, 0},
    {50, 53, 100, 100, 100},
    {19, 29, kFondoR, kFondoG, kFondoB},
    {81, 55, kFondoR, kFondoG, kFondoB},
    {81, 40, kFondoR, kFondoG, kFondoB},
    {50, 55, kFondoR, kFondoG, kFondoB},
};

// The same sample points as kElevada with the greys of a pressed face: under the black outline the
// rings go 250, 200, 150 from the outside in, where the raised face goes 100, 150, 230. The last
// four points lie just outside the 60 x 24 button and must keep the background.
const std::vector<Punto> kHundida = {
    {20, 30, 0, 0, 0},
    {21, 31, 250, 250, 250},
    {22, 32, 200, 200, 200},
    {23, 33, 150, 150, 150},
    {80, 54, 0, 0, 0},
    {79, 53, 250, 250, 250},
    {78, 52, 200, 200, 200},
    {77, 51, 150, 150, 150},
    {80, 30, 0, 0, 0},
    {20, 54, 0, 0, 0},
    {50, 54, 0, 0, 0},
    {50, 53, 250, 250, 250},
    {19, 29, kFondoR, kFondoG, kFondoB},
    {81, 55, kFondoR, kFondoG, kFondoB},
    {81, 40, kFondoR, kFondoG, kFondoB},
    {50, 55, kFondoR, kFondoG, kFondoB},
};

// One row of the face test. The lambda builds its own widget, so no state passes between rows, and
// pixeles points at one of the two tables above without owning it.
struct CasoCara {
  const char *nombre;
  std::function<void()> dibujar;
  const std::vector<Punto> *pixeles;
  Uint8 gris_final;  // the colour a draw leaves behind
};

}  // namespace

TEST_F(BotonesTest, FacesAreDrawnFrameByFrameAndLeaveTheirLastColour) {
  const CasoCara casos[] = {
      {"Boton released", [] { Boton(20, 30, 60, 24, C("")).Dibujar(false); }, &kElevada, 0},
      {"Boton pressed", [] { Boton(20, 30, 60, 24, C("")).Dibujar(true); }, &kHundida, 200},
      {"CBoton on",
       [] {
         CBoton b(20, 30, 60, 24, C(""));
         b.SetValue(true);
         b.Dibujar();
       },
       &kElevada, 0},
      {"CBoton off",
       [] {
         CBoton b(20, 30, 60, 24, C(""));
         b.SetValue(false);
         b.Dibujar();
       },
       &kHundida, 200},
  };
  for (const CasoCara &c : casos) {
    SCOPED_TRACE(c.nombre);
    limpiar();
    // This green is none of the expected greys, so a row passes its colour check only if its own
    // draw set the colour.
    setcolor(0, 100, 0);
    c.dibujar();
    esperarPixeles(*c.pixeles);
    esperarColor(c.gris_final, c.gris_final, c.gris_final);
  }
}

// CBoton draws the raised face when on and the sunken one when off, so a state of true has to
// match Boton::Dibujar(false). The label is part of the comparison, since the whole surface is
// read.
TEST_F(BotonesTest, CBotonLooksLikeABotonOfTheOppositePress) {
  for (bool estado : {true, false}) {
    SCOPED_TRACE(estado ? "on" : "off");
    limpiar();
    Boton(20, 30, 60, 24, C("on")).Dibujar(!estado);
    std::vector<Uint32> boton = todo();
    limpiar();
    CBoton c(20, 30, 60, 24, C("on"));
    c.SetValue(estado);
    c.Dibujar();
    // Comparing inside EXPECT_TRUE keeps the pixel values out of a failure message.
    EXPECT_TRUE(todo() == boton);
    EXPECT_EQ(c.GetValue(), estado);
  }
}

TEST_F(BotonesTest, NewToggleButtonIsOff) {
  EXPECT_FALSE(CBoton(0, 0, C("x")).GetValue());
  EXPECT_FALSE(CBoton(0, 0, 10, 10, C("x")).GetValue());
}

TEST_F(BotonesTest, HiddenBotonDrawsNothingButStillAnswersGet) {
  Boton b(20, 30, 60, 24, C("on"));
  b.Visible(false);
  // An unusual colour serves as a marker: a hidden draw that touched the drawing colour would no
  // longer leave (1, 2, 3).
  setcolor(1, 2, 3);
  std::vector<Uint32> antes = todo();
  testing::internal::CaptureStdout();
  b.Dibujar(false);
  b.Dibujar(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_TRUE(todo() == antes);
  esperarColor(1, 2, 3);
  // Hiding affects drawing only: a point inside the button still hits.
  EXPECT_TRUE(b.get(50, 40));
  b.Visible(true);
  b.Dibujar(false);
  esperarPixeles(kElevada);
}

// Visible(false) has no effect on CBoton::Dibujar, unlike Boton's: the raised face appears in
// full.
TEST_F(BotonesTest, HiddenCBotonStillDraws) {
  CBoton c(20, 30, 60, 24, C(""));
  c.SetValue(true);
  c.Visible(false);
  c.Dibujar();
  esperarPixeles(kElevada);
}

// The label is centred across (offset clamped at 0) and 2 pixels below the
// top; a cut label is measured as cut.
TEST_F(BotonesTest, LabelIsCentredOnTheMeasuredText) {
  struct Caso {
    int x, y, ancho;
    const char *label;
  };
  const Caso casos[] = {
      {20, 30, 60, "on"},
      {21, 40, 41, "%"},
      {10, 30, 30, "Calculadora"},                 // wider than the button
      {10, 30, 220, "ABCDEFGHIJKLMNOPQRSTUVWXY"},  // measured on its first 19
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.label);
    // The zeroed array supplies the terminator: strncpy with a limit of 19 writes none when the
    // label is longer, and index 19 stays 0.
    char corto[20] = {};
    std::strncpy(corto, c.label, 19);
    int w = 0, h = 0;
    ASSERT_EQ(TTF_SizeText(font, corto, &w, &h), 0);
    // The halves are taken separately, which matters for odd widths: a text 7 wide in a button of
    // 60 gives 30 - 3 = 27, while (60 - 7) / 2 would give 26. A text wider than the button gives a
    // negative number, raised to 0.
    int offset = std::max(0, c.ancho / 2 - w / 2);
    std::vector<std::pair<int, int>> esperado =
        textoDeReferencia(corto, c.x + offset, c.y + 2, 0, 0, 247, 100);
    // Two empty lists would compare equal, so the reference must hold some pixels before it proves
    // anything.
    ASSERT_FALSE(esperado.empty());
    // The reference text is still on the screen and would be counted as the button's own label.
    limpiar();
    Boton(c.x, c.y, c.ancho, 24, C(c.label)).Dibujar(false);
    EXPECT_EQ(textoEn(0, 0, 247, 100), esperado);
  }
}

// A library that cannot measure (SDL_ttf shut down) or no font at all: the
// face is drawn, the message is printed without a newline, nothing crashes.
TTF_Font *fuenteSinLibreria = nullptr;

TEST_F(BotonesTest, FailedMeasurementPrintsItsMessage) {
  // With SDL_ttf shut down the handle still exists but nothing measures. It
  // cannot be closed after that either; kept reachable, it is not a leak.
  fuenteSinLibreria = font;
  // The global font keeps its old handle here, so the button meets a failing measurement rather
  // than a null font.
  TTF_Quit();
  testing::internal::CaptureStdout();
  Boton(20, 30, 60, 24, C("on")).Dibujar(false);
  std::string salida = testing::internal::GetCapturedStdout();
  // The library has to be running again before a font can be obtained, and the capture has already
  // ended, so a failure message here is not swallowed.
  ASSERT_EQ(TTF_Init(), 0);
  font = fuenteDePrueba();
  EXPECT_EQ(salida, "Error tamaño texto");
  esperarPixeles(kElevada);

  // The widgets measure with this same global, so the handle is set aside while font is null and
  // put back at the end.
  TTF_Font *abierta = font;
  font = nullptr;
  limpiar();
  testing::internal::CaptureStdout();
  // A new CBoton is off, hence the sunken face is expected below.
  CBoton(20, 30, 60, 24, C("on")).Dibujar();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error tamaño texto");
  esperarPixeles(kHundida);
  font = abierta;
}

// The counterpart of the failed measurement: an empty label also measures without error, so
// neither draw prints.
TEST_F(BotonesTest, MeasuredLabelPrintsNothing) {
  testing::internal::CaptureStdout();
  Boton(20, 30, 60, 24, C("on")).Dibujar(false);
  Boton(20, 30, 60, 24, C("")).Dibujar(true);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(BotonesTest, HitTestIsStrictOnEveryEdge) {
  struct Caso {
    int x, y;
    bool dentro;
  };
  // The far corner is position plus size, 16 + 40 and 248 + 24. Both corners are excluded, so x
  // hits from 17 to 55 and y from 249 to 271.
  Boton b(16, 248, 40, 24, C("on"));  // far corner (56, 272)
  const Caso casos[] = {
      {16, 250, false}, {56, 250, false}, {36, 248, false}, {36, 272, false},
      {17, 249, true},  {55, 271, true},  {55, 249, true},  {17, 271, true},
      {15, 260, false}, {57, 260, false}, {36, 247, false}, {36, 273, false},
  };
  for (const Caso &c : casos)
    EXPECT_EQ(b.get(c.x, c.y), c.dentro) << "at (" << c.x << ", " << c.y << ")";

  Boton corto(10, 20, C("x"));  // 100 x 24
  EXPECT_FALSE(corto.get(110, 30));
  EXPECT_TRUE(corto.get(109, 30));
  EXPECT_TRUE(corto.get(50, 43));
  EXPECT_FALSE(corto.get(50, 44));

  // A width of -10 puts the far edge at 40, left of the near edge at 50. No x is both above 50 and
  // below 40, so even 45, between the two edges, misses.
  Boton negativo(50, 50, -10, 10, C("x"));
  EXPECT_FALSE(negativo.get(45, 55));
}

TEST_F(BotonesTest, ValorLines) {
  struct Caso {
    // The widget is a temporary, gone once the lambda returns; the line outlives it because it is
    // written to the global cadena.
    std::function<char *()> valor;
    const char *linea;
  };
  const Caso casos[] = {
      {[] { return Boton(16, 248, 40, 24, C("on")).Valor(); },
       "new Boton(16,248,40,24,(char*)\"on\");"},
      {[] { return CBoton(5, 6, 30, 20, C("on")).Valor(); },
       "new CBoton(5,6,30,20,(char*)\"on\");"},
      {[] { return Boton(-5, -7, C("")).Valor(); }, "new Boton(-5,-7,100,24,(char*)\"\");"},
      {[] { return CBoton(1, 2, C("ABCDEFGHIJKLMNOPQRSTUVWXYZ")).Valor(); },
       "new CBoton(1,2,100,24,(char*)\"ABCDEFGHIJKLMNOPQRS\");"},
      {[] {
         // The longest line a CBoton can give: four numbers of 11 characters, the most an int
         // takes, and a full label of 19 make 89 characters plus the terminator.
         return CBoton(-1000000000, -1000000000, -1000000000, -1000000000, C("ABCDEFGHIJKLMNOPQRS"))
             .Valor();
       },
       "new "
       "CBoton(-1000000000,-1000000000,-1000000000,-1000000000,(char*)\"ABCDEFGHIJKLMNOPQRS\");"},
      {[] { return CBoton(INT_MIN, INT_MAX, INT_MAX, INT_MIN, C("")).Valor(); },
       "new CBoton(-2147483648,2147483647,2147483647,-2147483648,(char*)\"\");"},
  };
  for (const Caso &c : casos) {
    char *linea = c.valor();
    // EXPECT_EQ on two char pointers compares addresses, and EXPECT_STREQ compares the text.
    EXPECT_EQ(linea, cadena);
    EXPECT_STREQ(linea, c.linea);
  }
}

TEST_F(BotonesTest, ValorStaysInsideCadenaForAnUnterminatedLabel) {
  Boton b(1, 2, C("x"));
  // Valor has to limit the label by itself: a copy that looked for the terminator would run on
  // into the memory behind it. The expected line holds 19 letters.
  std::memset(b.label, 'A', sizeof b.label);  // no terminator
  EXPECT_STREQ(b.Valor(), "new Boton(1,2,100,24,(char*)\"AAAAAAAAAAAAAAAAAAA\");");
}

TEST_F(BotonesTest, MoveKeepsTheSize) {
  Boton b(16, 248, 40, 24, C("on"));
  b.Move(100, 50);
  EXPECT_EQ(b.ValorX(), 100);
  EXPECT_EQ(b.ValorY(), 50);
  EXPECT_STREQ(b.Valor(), "new Boton(100,50,40,24,(char*)\"on\");");
  // The far corner follows the move, 100 + 40 = 140, so 139 is the last column that hits.
  EXPECT_TRUE(b.get(139, 73));
  EXPECT_FALSE(b.get(140, 73));
  CBoton c(5, 6, 30, 20, C("on"));
  c.Move(-5, -6);
  EXPECT_STREQ(c.Valor(), "new CBoton(-5,-6,30,20,(char*)\"on\");");
}

TEST_F(BotonesTest, LabelIsCutAt19AndReadBackInPlace) {
  Boton b(0, 0, C("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_STREQ(b.ValorS(), "ABCDEFGHIJKLMNOPQRS");
  // ValorS returns the address of the label array itself, not a copy, so a later SetLabel changes
  // what the pointer shows.
  EXPECT_EQ(b.ValorS(), b.label);
  b.SetLabel(C("0123456789012345678901234"));
  EXPECT_STREQ(b.ValorS(), "0123456789012345678");
  b.SetLabel(C("on"));
  EXPECT_STREQ(b.ValorS(), "on");
}

// A line is good only until the next Valor call on any of these widgets; a caller that needs two
// must copy the first. Here primera ends up reading the CBoton line.
TEST_F(BotonesTest, ValorLinesShareOneBuffer) {
  Boton b(16, 248, 40, 24, C("on"));
  CBoton c(5, 6, 30, 20, C("off"));
  char *primera = b.Valor();
  char *segunda = c.Valor();
  EXPECT_EQ(primera, segunda);
  EXPECT_STREQ(primera, "new CBoton(5,6,30,20,(char*)\"off\");");
}
