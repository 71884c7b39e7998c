#pragma once
// Access to the shared corpus of real files beside the checkout. Where the
// corpus is missing the test is skipped with a message, unless the run asks for
// the corpus (BRAVIK_REQUIRE_TESTDATA=1, as CI does): then it fails.
#include <gtest/gtest.h>

#include <string>

namespace brv::test {

// The corpus folder (no trailing slash); empty when it does not exist.
std::string TestDataDir();
// True when the corpus must be present.
bool TestDataRequired();
// The source tree's root folder.
std::string SourceDir();
// A fresh empty temporary folder for one test, removed at exit.
std::string MakeTempDir();

}  // namespace brv::test

// Sets `var` to the full path of a corpus file, or skips / fails the test.
#define BRV_TESTDATA_FILE(var, rel)                                                        \
  std::string var;                                                                        \
  do {                                                                                    \
    std::string dir_ = ::brv::test::TestDataDir();                                         \
    if (dir_.empty()) {                                                                   \
      if (::brv::test::TestDataRequired()) FAIL() << "test corpus missing: " << (rel);     \
      GTEST_SKIP() << "test corpus (../shared/testdata) not found; skipping " << (rel);    \
    }                                                                                     \
    var = dir_ + "/" + (rel);                                                             \
  } while (0)
