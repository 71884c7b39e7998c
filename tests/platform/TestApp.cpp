// The platform tests run inside one application object of the program's class.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"

namespace {

class ApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test_platform";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<brv::Application>(argc, argv);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<brv::Application> app_;
};

[[maybe_unused]] ::testing::Environment* const g_env =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace
