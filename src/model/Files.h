#pragma once
// File access shared by every reader and writer: whole-file reads of regular
// files only, saves that never destroy the old file, and the lookup of names
// that come from model files or settings (Windows names: any case, backslashes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brv {

// The largest file any reader takes into memory.
constexpr uint64_t kMaxReadFileSize = 1ull << 30;

// Reads a whole regular file. Nothing when it is missing, not a regular file,
// larger than kMaxReadFileSize or unreadable.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

// Writes bytes to a temporary file in the target's folder and renames it over
// the target only when every byte was written. On failure the old file stays
// and false is returned.
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes);
bool WriteFileAtomic(const std::string& path, const std::string& text);

// A regular file read by position, for files too large to read whole (a
// game's pak). Only regular files open; every read is checked against the size.
class PositionalFile {
 public:
  explicit PositionalFile(const std::string& path);
  ~PositionalFile();
  PositionalFile(const PositionalFile&) = delete;
  PositionalFile& operator=(const PositionalFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  uint64_t Size() const { return size_; }
  // Reads exactly n bytes at offset; false when they are not all in the file.
  bool ReadAt(uint64_t offset, uint8_t* dest, size_t n) const;

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

// True for an existing regular file (links followed).
bool IsRegularFile(const std::string& path);

// The path of an existing regular file: the path itself, or else a file in the
// same folder whose name matches without regard to case. Nothing otherwise.
std::optional<std::string> FindFileNoCase(const std::string& path);

// Resolves a relative name read from a file or the settings inside folder:
// backslashes are folder separators, each component matches without regard to
// case. An absolute name, a ".." component or anything but a regular file
// gives nothing, so such a name never escapes its folder.
std::optional<std::string> ResolveInFolder(const std::string& folder, const std::string& name);

// The image file of a skin named by the model file at modelPath: the name
// resolved under the game folder basePath; else under the folders that hold
// the model, nearest first, going up no more levels than the name has
// folders (a model in .../baseq2/models/x/ finds "models/x/skin.pcx" two
// levels up); else the name's file name in the model's own folder. Case is
// ignored; a name that ResolveInFolder would refuse is refused everywhere.
// An empty modelPath looks under basePath alone.
std::optional<std::string> FindSkinFile(const std::string& basePath, const std::string& modelPath,
                                        const std::string& name);

// The user's home folder ($HOME, else the password database's), no '/' at
// the end; "." when there is none.
std::string HomeFolder();

// Text with LF line ends turned into CR LF, as text-mode files are written.
std::string ToCrLf(const std::string& text);

}  // namespace brv
