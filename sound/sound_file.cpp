/*
 * Checks that a path names a regular file; lookup errors give false.
 */
#include <filesystem>
#include <system_error>

#include "sound_output.h"

bool SoundFileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}
