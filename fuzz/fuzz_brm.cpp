// Feeds arbitrary bytes to the native file reader. A file it accepts must be
// written back and read again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "formats/BrmFile.h"
#include "model/Host.h"
#include "model/Model.h"

namespace {

class SilentHost : public brv::Host {
 public:
  int Message(const std::string&, const std::string&, int) override { return brv::IDOK; }
  std::optional<std::string> FileDialog(const brv::FileDialogRequest&) override { return std::nullopt; }
  std::string BasePath() override { return "/nonexistent/"; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SilentHost host;
  brv::SetHost(&host);
  auto model = std::make_unique<TCompleteModel>();
  if (brv::LoadBRMBytes(*model, data, size, "fuzz.brm") != 1) {
    if (!model->empty || model->header.num_frames != 0) std::abort();  // a refused file changed the model
    return 0;
  }
  auto saved = brv::BRMBytes(*model);
  if (!saved) std::abort();
  auto again = std::make_unique<TCompleteModel>();
  if (brv::LoadBRMBytes(*again, saved->data(), saved->size(), "again.brm") != 1) std::abort();
  auto resaved = brv::BRMBytes(*again);
  if (!resaved || *resaved != *saved) std::abort();
  return 0;
}
