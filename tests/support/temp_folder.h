// A folder of a test's own under the temporary directory (TMPDIR, else /tmp), removed with all
// it holds, read-only parts included, when the object goes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class TTempFolder {
 public:
  // name: a word for the folder's name, "dawnrook-<name>-XXXXXX".
  explicit TTempFolder(const std::string& name = "test") {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / ("dawnrook-" + name + "-XXXXXX")).string();
    if (mkdtemp(pattern.data())) Folder = pattern;
  }
  ~TTempFolder() {
    if (Folder.empty()) return;
    namespace fs = std::filesystem;
    std::error_code error;
    // A test may have taken away the permission to change the folder or what is in it.
    fs::permissions(Folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto it = fs::recursive_directory_iterator(Folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (it->is_directory(error) && !it->is_symlink(error))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(Folder, error);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  // Empty when no folder could be made.
  const std::string& Path() const { return Folder; }
  std::string operator/(const std::string& name) const { return Folder + "/" + name; }

 private:
  std::string Folder;
};
