// The settings file on disk: read whole, and replaced at once, never half written, with
// what a killed writer left behind cleared away.
#include "profile_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string Reason(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
  // Not blocking: a named pipe or a device in the file's place would otherwise hold the
  // start for good. Only a regular file (or a link to one) is read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an empty one; the first write creates it.
    if (errno != ENOENT && errno != ENOTDIR) error = Reason("cannot read " + path);
    return false;
  }
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = path + ": not a regular file";
    close(fd);
    return false;
  }
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = Reason("cannot read " + path);
      bytes.clear();
      close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return true;
}

std::string DirName(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links so that a linked config.cfg is replaced at its target and the link
// stays. A dangling link names the file to create.
bool ResolveLinks(std::string path, std::string& target, std::string& error) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target = path;
      return true;
    }
    std::string link(4096, '\0');
    const ssize_t n = readlink(path.c_str(), link.data(), link.size());
    if (n < 0) {
      error = Reason("cannot follow the link " + path);
      return false;
    }
    link.resize(static_cast<size_t>(n));
    path = link.front() == '/' ? link : DirName(path) + "/" + link;
  }
  error = path + ": too many levels of symbolic links";
  return false;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The process id in a temporary's name "." + base + ".<pid>.<attempt>.tmp"; 0 when the
// name is not of that form.
pid_t TemporaryOwner(std::string_view name, std::string_view base) {
  const std::string head = "." + std::string(base) + ".";
  constexpr std::string_view kTail = ".tmp";
  if (!name.starts_with(head) || !name.ends_with(kTail)) return 0;
  name = name.substr(head.size(), name.size() - head.size() - kTail.size());
  const size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return 0;
  const auto digits = [](std::string_view text) {
    return text.size() <= 9 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dot)) || !digits(name.substr(dot + 1))) return 0;
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dot))));
}

}  // namespace

TProfileFile::TProfileFile(std::string path) : FilePath(std::move(path)) {
  std::string bytes;
  ReadWholeFile(FilePath, bytes, LoadError);
  Parse(bytes);
}

void TProfileFile::RemoveStaleTemporaries(const std::string& path) {
  std::string target;
  std::string why;
  if (!ResolveLinks(path, target, why)) return;
  const std::string dir = DirName(target);
  const std::string base = target.substr(target.rfind('/') + 1);
  DIR* listing = opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = readdir(listing)) {
    const pid_t pid = TemporaryOwner(entry->d_name, base);
    // A process that still runs may be writing it; one of another user is not ours.
    if (pid <= 0 || pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH) continue;
    const std::string file = dir + "/" + entry->d_name;
    struct stat st;
    if (lstat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid())
      unlink(file.c_str());
  }
  closedir(listing);
}

bool TProfileFile::UpdateFile(std::string* error) const {
  const auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (FilePath.empty()) return fail("the settings have no file");
  // Replacing a file that could not be read would lose what it holds.
  if (!LoadError.empty()) return fail(LoadError);
  std::string target;
  std::string why;
  if (!ResolveLinks(FilePath, target, why)) return fail(why);

  struct stat old;
  const bool exists = stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return fail(Reason(target));
  if (exists && !S_ISREG(old.st_mode)) return fail(target + ": not a regular file");
  // The rename below would replace a read-only file too: refuse as a plain write would.
  if (exists && access(target.c_str(), W_OK) != 0) return fail(Reason(target));

  const std::string dir = DirName(target);
  const std::string base = target.substr(target.rfind('/') + 1);
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp =
        dir + "/." + base + "." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
    fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail(Reason("cannot create a file in " + dir));

  bool ok = true;
  if (exists) {
    // Owner first: a change of owner may clear mode bits.
    if (old.st_uid != geteuid() || old.st_gid != getegid()) {
      [[maybe_unused]] const int ignored = fchown(fd, old.st_uid, old.st_gid);
    }
    ok = fchmod(fd, old.st_mode & 07777) == 0;
    if (!ok) why = Reason("cannot set the permissions of " + temp);
  }
  if (ok && !(ok = WriteAll(fd, Serialize()))) why = Reason("cannot write " + temp);
  if (ok && !(ok = fsync(fd) == 0)) why = Reason("cannot flush " + temp);
  if (close(fd) != 0 && ok) {
    ok = false;
    why = Reason("cannot write " + temp);
  }
  if (ok && !(ok = rename(temp.c_str(), target.c_str()) == 0)) {
    why = Reason("cannot replace " + target);
  }
  if (!ok) {
    unlink(temp.c_str());
    return fail(why);
  }
  // Make the rename itself durable; the new file is complete either way.
  const int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  return true;
}
