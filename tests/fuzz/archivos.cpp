// load_files on any bytes, as the picture or as the font, written to a file
// of the name the program opens. The answer is either 0 with the message of
// the step that failed, and nothing left open, or 1 with the picture or the
// three fonts loaded; a loaded picture is then blitted and a loaded font
// draws text, as the program would go on to do.
//
// Input: one byte (even: the picture, odd: the font), then the file's bytes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "comun.h"
#include "lienzo.h"

namespace {

// A directory of our own holding the file under test, removed at exit.
const char *directorio();

void borrarDirectorio() {
  for (const char *f : {"/caltrq.png", "/fontlcd.ttf", "/salida"})
    std::remove((std::string(directorio()) + f).c_str());
  rmdir(directorio());
}

const char *directorio() {
  static char dir[] = "/tmp/fuzz_archivos.XXXXXX";
  static bool hecho = [] {
    exigir(mkdtemp(dir) != nullptr, "cannot make a temporary directory");
    return std::atexit(borrarDirectorio) == 0;
  }();
  (void)hecho;
  return dir;
}

// Standard output of one call, through a file: the messages are printf lines.
class Salida {
 public:
  Salida() : ruta_(std::string(directorio()) + "/salida") {
    std::fflush(stdout);
    guardada_ = dup(1);
    std::FILE *f = std::fopen(ruta_.c_str(), "w");
    dup2(fileno(f), 1);
    std::fclose(f);
  }
  std::string terminar() {
    std::fflush(stdout);
    dup2(guardada_, 1);
    close(guardada_);
    std::ifstream f(ruta_);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }

 private:
  std::string ruta_;
  int guardada_;
};

void cerrar(TTF_Font *&f) {
  if (f != nullptr) TTF_CloseFont(f);
  f = nullptr;
}

void probarImagen(char *ruta) {
  Salida salida;
  int r = load_files(ruta, nullptr, nullptr);
  std::string dicho = salida.terminar();
  if (r == 0) {
    exigir(background == nullptr, "a failed picture left a surface");
    exigir(dicho == std::string("Error al cargar ") + ruta + "\n",
           "a failed picture printed \"%s\"", dicho.c_str());
    return;
  }
  exigir(r == 1 && background != nullptr && dicho.empty(),
         "a loaded picture: result %d, surface %p, printed \"%s\"", r,
         static_cast<void *>(background), dicho.c_str());
  apply_surface(0, 0, background, screen);
  SDL_FreeSurface(background);
  background = nullptr;
}

void probarFuente(char *ruta) {
  Salida salida;
  int r = load_files(nullptr, nullptr, ruta);
  std::string dicho = salida.terminar();
  if (r == 0) {
    // The fonts opened before the failing size stay open; the later ones are not tried.
    const char *esperado = font == nullptr    ? "Error cargando Font\n"
                           : font1 == nullptr ? "Error cargando Font1\n"
                                              : "Error cargando Font2\n";
    exigir(dicho == esperado, "a failed font printed \"%s\", not \"%s\"", dicho.c_str(), esperado);
    exigir(font2 == nullptr, "a failed font left all three sizes open");
  } else {
    exigir(r == 1 && font != nullptr && font1 != nullptr && font2 != nullptr && dicho.empty(),
           "a loaded font: result %d, fonts %p %p %p, printed \"%s\"", r, static_cast<void *>(font),
           static_cast<void *>(font1), static_cast<void *>(font2), dicho.c_str());
    for (TTF_Font *f : {font, font1, font2})
      PintarTexto(6, 168, "-1234567890.ENDInfinite", f, ColorDefault);
  }
  cerrar(font);
  cerrar(font1);
  cerrar(font2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo) {
  static bool abierta = (abrirPantalla(), true);
  (void)abierta;
  if (largo == 0) return 0;

  bool esFuente = datos[0] & 1;
  std::string ruta = std::string(directorio()) + (esFuente ? "/fontlcd.ttf" : "/caltrq.png");
  {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char *>(datos + 1), static_cast<std::streamsize>(largo - 1));
  }
  if (esFuente)
    probarFuente(&ruta[0]);
  else
    probarImagen(&ruta[0]);
  return 0;
}
