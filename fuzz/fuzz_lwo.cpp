// Feeds arbitrary bytes to the LightWave importer in both modes.
#include <cstdint>

#include "MeshFuzz.h"
#include "formats/Lwo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint8_t mode : {0, 1}) {
    auto m = brv::fuzz::SmallModel();
    const auto before = brv::fuzz::Picture(*m);
    const std::string r = brv::ImportLwoData(*m, data, size, ImportMode{mode}, "fuzz");
    brv::fuzz::CheckUnchanged(!r.empty(), before, *m);
  }
  return 0;
}
