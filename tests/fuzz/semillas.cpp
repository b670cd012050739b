// The fuzz targets' main outside libFuzzer: runs every file of the
// directories (or the files) it is given through LLVMFuzzerTestOneInput once.
// It also replays a crash that a fuzz run left behind, in any build tree.
#include <dirent.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t largo);

namespace {

int correr(const std::string &ruta) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    std::fprintf(stderr, "cannot read %s\n", ruta.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::fprintf(stderr, "%s (%zu bytes)\n", ruta.c_str(), bytes.size());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return 0;
}

}  // namespace

int main(int argc, char **argv) {
  int fallos = 0, corridas = 0;
  for (int i = 1; i < argc; ++i) {
    struct stat st;
    if (stat(argv[i], &st) == 0 && S_ISDIR(st.st_mode)) {
      DIR *dir = opendir(argv[i]);
      while (dirent *e = readdir(dir)) {
        if (e->d_name[0] == '.') continue;
        fallos += correr(std::string(argv[i]) + "/" + e->d_name);
        ++corridas;
      }
      closedir(dir);
    } else {
      fallos += correr(argv[i]);
      ++corridas;
    }
  }
  std::fprintf(stderr, "%d inputs run\n", corridas);
  return fallos == 0 && corridas > 0 ? 0 : 1;
}
