// Feeds any bytes to the settings reader and writer. Properties checked on every input:
// an unchanged file serializes to its own bytes, a full save reads back as the settings it
// was given, and saving those settings again changes nothing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "profile_file.h"
#include "settings.h"

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_load: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TProfileFile file = TProfileFile::FromBytes(bytes);
  Check(file.Serialize() == bytes, "an unchanged file does not keep its bytes");

  const TSettings settings = ReadSettings(file);
  WriteSettings(file, settings);
  const std::string saved = file.Serialize();

  TProfileFile again = TProfileFile::FromBytes(saved);
  Check(ReadSettings(again) == settings, "a saved file reads back different settings");
  WriteSettings(again, settings);
  Check(again.Serialize() == saved, "a second save of the same settings changes the file");
  return 0;
}
