/*
 * Finds the corpus through an environment variable or a built-in path, and creates temporary
 * folders that one shared list deletes at program exit.
 */
#include "TestData.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

namespace brv::test {

std::string TestDataDir() {
  const char* env = std::getenv("BRAVIK_TESTDATA_DIR");
  // A variable set to nothing counts as unset.
  std::filesystem::path dir = env && *env ? env : BRAVIK_TESTDATA_DIR;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return {};
  return std::filesystem::weakly_canonical(dir, ec).string();
}

bool TestDataRequired() {
  const char* env = std::getenv("BRAVIK_REQUIRE_TESTDATA");
  return env && std::string(env) == "1";
}

std::string SourceDir() { return BRAVIK_SOURCE_DIR; }

namespace {
struct TempDirs {
  std::mutex mu;
  std::vector<std::filesystem::path> dirs;
  ~TempDirs() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    for (auto& d : dirs) std::filesystem::remove_all(d, ec);
  }
};
TempDirs& Dirs() {
  static TempDirs dirs;
  return dirs;
}
}  // namespace

std::string MakeTempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "bravik-test-XXXXXX").string();
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
  buf.push_back('\0');
  if (!::mkdtemp(buf.data())) return {};
  std::lock_guard<std::mutex> lock(Dirs().mu);
  Dirs().dirs.emplace_back(buf.data());
  return buf.data();
}

}  // namespace brv::test
