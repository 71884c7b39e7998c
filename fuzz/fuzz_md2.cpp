// Feeds arbitrary bytes to the MD2 reader; a file it accepts is written back
// and must be accepted again.
#include <unistd.h>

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
  const std::string in = host.folder + "/in.md2", out = host.folder + "/out.md2";
  if (!brv::WriteFileAtomic(in, std::vector<uint8_t>(data, data + size))) return 0;
  auto model = std::make_unique<TCompleteModel>();
  if (model->LoadMD2(in)) {
    if (model->SaveMD2(out, nullptr, nullptr) && !model->LoadMD2(out)) std::abort();
  }
  return 0;
}
