/*
 * Builds the text of the login entry and puts it on disk or removes it. WriteAutostart makes the
 * folder, writes the whole text to a temporary file beside the target, flushes it and renames it
 * over the target, so a failure before the rename leaves an existing entry untouched.
 */
#include "autostart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Reads errno, so cleanup between the failed call and this one must put errno back first.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// The program an Exec value starts (its first argument): the key's string escapes undone,
// then its quoting, as a desktop entry's reader does.
std::string ExecProgram(const std::string& exec) {
  // Two passes, in reverse order of the escaping: for /opt/a$b the value holds "/opt/a\\$b" in
  // quotes, the first pass makes it "/opt/a\$b", the second gives /opt/a$b.
  std::string value;
  for (size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] != '\\' || i + 1 == exec.size()) {
      value += exec[i];
      continue;
    }
    const char c = exec[++i];
    value += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
  }
  std::string program;
  const bool quoted = !value.empty() && value[0] == '"';
  for (size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
    const char c = value[i];
    if (quoted && c == '"') break;
    if (!quoted && c == ' ') break;
    // Taken before the next character is looked at, so an escaped quote does not end the argument.
    if (quoted && c == '\\' && i + 1 < value.size()) {
      program += value[++i];
    } else if (c == '%' && i + 1 < value.size() && value[i + 1] == '%') {
      program += value[++i];
    } else {
      program += c;
    }
  }
  return program;
}

// A plain string value of a desktop entry: a backslash is written twice.
std::string EntryString(const std::string& text) {
  std::string value;
  for (char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

}  // namespace

std::string AutostartEntryText(const std::string& exec) {
  // TryExec names the same program: once it is gone (the package removed), sessions skip
  // the entry instead of failing at every login.
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Dawnrook\n"
         "Comment=Alarm clock on the desktop\n"
         "TryExec=" +
         EntryString(ExecProgram(exec)) +
         "\n"
         "Exec=" +
         exec +
         "\n"
         "Icon=org.dawnrook.Dawnrook\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

bool MakeUserDirs(const std::string& dir, std::string* error) {
  if (dir.empty()) return true;
  // Each prefix is made in turn: /a/b gives /a, then /a/b. Starting at 1 skips the leading slash,
  // which would give an empty name.
  for (size_t pos = 1; pos <= dir.size(); ++pos) {
    if (pos != dir.size() && dir[pos] != '/') continue;
    const std::string part = dir.substr(0, pos);
    if (mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
    return Fail(error, "cannot create " + part);
  }
  // EEXIST also comes back for a plain file, so the end result must be checked to be a folder.
  struct stat st {};
  if (stat(dir.c_str(), &st) != 0) return Fail(error, dir);
  if (!S_ISDIR(st.st_mode)) {
    errno = ENOTDIR;
    return Fail(error, dir);
  }
  return true;
}

bool WriteAutostart(const std::string& path, const std::string& exec, std::string* error) {
  if (exec.empty()) {
    if (error) *error = "the program's path cannot be written into a desktop entry";
    return false;
  }
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    if (error) *error = path + ": not an absolute path";
    return false;
  }
  if (!MakeUserDirs(path.substr(0, slash), error)) return false;
  // In the target's own folder because rename cannot cross file systems; the process id keeps two
  // running instances from sharing one temporary file.
  const std::string temp = path + ".tmp" + std::to_string(getpid());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + temp);
  const std::string text = AutostartEntryText(exec);
  size_t done = 0;
  // write may take only part of the text, so the loop goes on from what is done.
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int saved = errno;
      close(fd);
      unlink(temp.c_str());
      errno = saved;
      return Fail(error, "cannot write " + temp);
    }
    done += static_cast<size_t>(n);
  }
  // Flushed before the rename, or a crash could leave the final name on a file whose data never
  // reached the disk.
  bool flushed = fsync(fd) == 0;
  int saved = errno;
  // A close error is kept only when fsync succeeded, so the first failure is the one reported.
  if (close(fd) != 0 && flushed) {
    flushed = false;
    saved = errno;
  }
  if (!flushed) {
    unlink(temp.c_str());
    errno = saved;
    return Fail(error, "cannot write " + temp);
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int saved = errno;
    unlink(temp.c_str());
    errno = saved;
    return Fail(error, "cannot write " + path);
  }
  return true;
}

bool RemoveAutostart(const std::string& path, std::string* error) {
  if (unlink(path.c_str()) == 0 || errno == ENOENT) return true;
  return Fail(error, "cannot remove " + path);
}
