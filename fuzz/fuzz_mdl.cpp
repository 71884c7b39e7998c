// Feeds arbitrary bytes to the MDL reader; a file it accepts is written back
// and must be accepted again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FuzzHost.h"
#include "model/Files.h"
#include "model/Model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brv::fuzz::FuzzHost host;
  const std::string in = host.folder + "/in.mdl", out = host.folder + "/out.mdl";
  if (!brv::WriteFileAtomic(in, std::vector<uint8_t>(data, data + size))) return 0;
  auto model = std::make_unique<TCompleteModel>();
  if (model->LoadMDL(in)) {
    if (model->SaveMDL(out, nullptr, nullptr) && !model->LoadMDL(out)) std::abort();
  }
  return 0;
}
