// Writes the built-in sound files beside the executable at build time.
#include <cstdio>
#include <string>

#include "wav_synth.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: wavgen <output folder>\n");
    return 2;
  }
  std::string error;
  if (!WriteSoundFiles(argv[1], &error)) {
    std::fprintf(stderr, "wavgen: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
