// The number's text through the clipboard, without a display: what a copy
// offers and which pasted texts the entry takes (the engine's rules).
#include <gtest/gtest.h>

#include <string>

#include "main.h"

namespace {

TEST(TextoDelNumero, TheLcdLineWithoutItsLeadingSpaces) {
  const struct {
    const char *linea, *texto;
  } casos[] = {
      {"           2469", "2469"},
      {"            0.7", "0.7"},
      {"          -12.5", "-12.5"},
      {"              0", "0"},
      {"-12345678901234", "-12345678901234"},
      {"              .", "."},
      {"", ""},
  };
  for (const auto &c : casos)
    EXPECT_STREQ(c.texto, textoDelNumero(c.linea)) << '"' << c.linea << '"';
}

const std::string kMasLarga(kCaracteresEntrada, '9');

TEST(NumeroAdmisible, DigitsWithOnePointThatFitAnEntry) {
  const struct {
    std::string pegado;
    bool admitido;
    std::string numero;  // what the entry gets, when admitted
  } casos[] = {
      {"7", true, "7"},
      {" 12.5\n", true, "12.5"},
      {"\t\r\n 3 \n\n", true, "3"},
      {".5", true, ".5"},
      {"5.", true, "5."},
      {"007", true, "007"},
      {kMasLarga, true, kMasLarga},
      {"  " + kMasLarga + "\n", true, kMasLarga},
      {"1234567.890", true, "1234567.890"},
      {"abc", false, ""},
      {"1.2.3", false, ""},
      {"-5", false, ""},
      {"+5", false, ""},
      {"1,234", false, ""},
      {"1 234", false, ""},
      {"1e5", false, ""},
      {"12\n34", false, ""},
      {std::string("1\0"
                   "2",
                   3),
       false, ""},
      {"\xd9\xa3", false, ""},  // ARABIC-INDIC DIGIT THREE: a digit, not one of ours
      {kMasLarga + "1", false, ""},
      {"1234567.8901", false, ""},
      {"", false, ""},
      {".", false, ""},  // a point alone is no number
      {" \n\t", false, ""},
      {std::string(1 << 20, '1'), false, ""},
  };
  for (const auto &c : casos) {
    size_t inicio = 99, cuantos = 99;
    bool admitido = numeroAdmisible(c.pegado.data(), c.pegado.size(), &inicio, &cuantos);
    const std::string muestra = '"' + c.pegado.substr(0, 20) + '"';
    EXPECT_EQ(c.admitido, admitido) << muestra;
    if (admitido && c.admitido) {
      EXPECT_EQ(c.numero, c.pegado.substr(inicio, cuantos)) << muestra;
    }
  }
}

}  // namespace
