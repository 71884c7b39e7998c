/*
 * Reads and writes whole files through POSIX calls and turns names of uncertain letter case into
 * paths that exist on disk. Failures come back as false or an empty optional, not as messages. A
 * save goes to a temporary file that is then renamed over the target. A relative name is first
 * split by ContainedParts, which rejects names that could leave their folder, and ResolveParts
 * then walks the pieces down from a starting folder; ResolveInFolder does this once, FindSkinFile
 * for several folders in turn.
 */
#include "Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brv {

// stat follows symbolic links, so a link to a regular file counts as one.
bool IsRegularFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
  // Checked before opening because open on a named pipe would wait for a writer. The fstat below
  // repeats the test on the opened descriptor, since the path may have changed in between.
  if (!IsRegularFile(path)) return std::nullopt;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) > kMaxReadFileSize) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);  // a file that shrank while read gives what was there
  return bytes;
}

// On failure fd_ ends as -1, which makes ReadAt return false. The size is taken once here and
// bounds later reads.
PositionalFile::PositionalFile(const std::string& path) {
  if (!IsRegularFile(path)) return;
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
    size_ = static_cast<uint64_t>(st.st_size);
    return;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

PositionalFile::~PositionalFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool PositionalFile::ReadAt(uint64_t offset, uint8_t* dest, size_t n) const {
  // The offset is tested first so that size_ - offset can't wrap, and n is compared with the
  // remainder so that no sum can overflow: with size 100, offset 90 and n 20, 20 > 10 refuses.
  if (fd_ < 0 || offset > size_ || n > size_ - offset) return false;
  size_t got = 0;
  while (got < n) {
    // pread leaves the descriptor's file position alone, so reads don't depend on earlier ones.
    // Reaching the end before n bytes returns false, with dest possibly partly filled.
    ssize_t r = ::pread(fd_, dest + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    got += static_cast<size_t>(r);
  }
  return true;
}

namespace {

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// write may accept fewer bytes than asked, so the loop continues from where it stopped.
bool WriteAll(int fd, const uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Finds an entry of folder whose name equals name without regard to case.
std::optional<std::string> MatchInFolder(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> found;
  // readdir gives no fixed order, so among names that differ only in case the first one listed
  // wins. The result is the entry's name alone, without the folder.
  while (dirent* e = ::readdir(dir)) {
    if (::strcasecmp(e->d_name, name.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (path.empty()) return false;
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;  // never replace a folder or device
  // The temporary file sits in the target's own folder because rename can't move a file across
  // file systems.
  std::string tmpl = FolderOf(path) + "/.bravik-save-XXXXXX";
  // mkstemp overwrites the X characters in place, so it needs a writable, null-terminated buffer.
  std::vector<char> name(tmpl.begin(), tmpl.end());
  name.push_back('\0');
  int fd = ::mkstemp(name.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, bytes.data(), bytes.size());
  // Keep the permissions of the file being replaced; new files get the usual ones.
  mode_t mode = 0666;
  if (::stat(path.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can only be read by setting it, hence the second call that restores it. A mask of
    // 022 gives 0666 & ~022 = 0644.
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  ok = ok && ::fchmod(fd, mode) == 0;
  // Flushed before the rename, so that the final name isn't given to data still waiting to reach
  // the disk.
  ok = ok && ::fsync(fd) == 0;
  // close stands on the left so that it runs even when an earlier step failed.
  ok = (::close(fd) == 0) && ok;
  if (ok && ::rename(name.data(), path.c_str()) == 0) return true;
  ::unlink(name.data());
  return false;
}

bool WriteFileAtomic(const std::string& path, const std::string& text) {
  return WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// Only the last component is matched without regard to case; the folder part must be spelled as on
// disk.
std::optional<std::string> FindFileNoCase(const std::string& path) {
  if (IsRegularFile(path)) return path;
  size_t slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "" : path.substr(0, slash);
  std::string leaf = slash == std::string::npos ? path : path.substr(slash + 1);
  if (leaf.empty()) return std::nullopt;
  auto match = MatchInFolder(slash == std::string::npos ? "." : (folder.empty() ? "/" : folder), leaf);
  if (!match) return std::nullopt;
  std::string full = slash == std::string::npos ? *match : folder + "/" + *match;
  if (!IsRegularFile(full)) return std::nullopt;
  return full;
}

namespace {

// The components of a relative name read from a file or the settings
// (backslashes are separators; "." and empty components dropped). Nothing for
// a name that could leave its folder (absolute, a drive letter, a ".."
// component) or that ends in a separator.
std::optional<std::vector<std::string>> ContainedParts(const std::string& name) {
  std::string rel = name;
  for (char& c : rel)
    if (c == '\\') c = '/';
  if (rel.empty() || rel[0] == '/') return std::nullopt;
  if (rel.size() >= 2 && rel[1] == ':') return std::nullopt;  // a drive letter
  std::vector<std::string> parts;
  size_t start = 0;
  // The <= lets a trailing separator yield one last empty part, which is refused: "a/" gives "a",
  // then "" at start 2. A returned list therefore has at least one part.
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    std::string part = rel.substr(start, end - start);
    bool last = end == rel.size();
    start = end + 1;
    if (part.empty() || part == ".") {
      if (last) return std::nullopt;
      continue;
    }
    if (part == "..") return std::nullopt;
    parts.push_back(std::move(part));
  }
  return parts;
}

std::optional<std::string> ResolveParts(const std::string& folder, const std::vector<std::string>& parts) {
  std::string current = folder.empty() ? "." : folder;
  while (current.size() > 1 && current.back() == '/') current.pop_back();
  for (const std::string& part : parts) {
    std::string exact = (current == "/" ? "" : current) + "/" + part;
    struct stat st;
    // An exact name wins over a case-insensitive match. The walk doesn't go back to try another
    // folder if a later part is missing.
    if (::stat(exact.c_str(), &st) != 0) {
      auto match = MatchInFolder(current, part);
      if (!match) return std::nullopt;
      exact = (current == "/" ? "" : current) + "/" + *match;
    }
    current = exact;
  }
  if (!IsRegularFile(current)) return std::nullopt;
  return current;
}

}  // namespace

std::optional<std::string> ResolveInFolder(const std::string& folder, const std::string& name) {
  std::optional<std::vector<std::string>> parts = ContainedParts(name);
  if (!parts) return std::nullopt;
  return ResolveParts(folder, *parts);
}

std::optional<std::string> FindSkinFile(const std::string& basePath, const std::string& modelPath,
                                        const std::string& name) {
  std::optional<std::vector<std::string>> parts = ContainedParts(name);
  if (!parts) return std::nullopt;
  if (auto found = ResolveParts(basePath, *parts)) return found;
  if (modelPath.empty()) return std::nullopt;
  std::error_code ec;
  // Made absolute and normalised so that each parent_path below really climbs one folder, even for
  // a relative model path.
  std::filesystem::path modelFolder = std::filesystem::absolute(modelPath, ec).lexically_normal().parent_path();
  if (ec || modelFolder.empty()) return std::nullopt;
  // A model kept in the game's layout names its skins from a folder above it.
  std::filesystem::path folder = modelFolder;
  // A name of n parts has n - 1 folders, so n tries reach the layout's root: for "models/x/s.pcx"
  // and a model in /q/models/x, the third try starts at /q.
  for (size_t up = 0; up < parts->size(); ++up) {
    if (auto found = ResolveParts(folder.string(), *parts)) return found;
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  // A model handed on with its skins beside it, whatever folders its names give.
  if (parts->size() > 1) return ResolveParts(modelFolder.string(), {parts->back()});
  return std::nullopt;
}

std::string HomeFolder() {
  std::string home;
  if (const char* env = std::getenv("HOME"); env && *env) {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) {
    home = pw->pw_dir;
  } else {
    return ".";
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  return home;
}

std::string ToCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    // Looks at the input's previous character, so existing CR LF pairs stay single: "a\nb\r\n"
    // becomes "a\r\nb\r\n".
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

}  // namespace brv
