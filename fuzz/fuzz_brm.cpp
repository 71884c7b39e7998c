// Feeds arbitrary bytes to the native file reader. A file it accepts must be
// written back and read again to the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "formats/BrmFile.h"
#include "FuzzHost.h"
#include "model/Host.h"
#include "model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brv::fuzz::SilentHost host;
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
