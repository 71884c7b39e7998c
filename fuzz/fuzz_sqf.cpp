// Feeds arbitrary bytes to the SQF importer in both modes.
#include <cstdint>

#include "MeshFuzz.h"
#include "formats/Sqf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint8_t mode : {0, 1}) {
    auto m = brv::fuzz::SmallModel();
    const auto before = brv::fuzz::Picture(*m);
    const int r = brv::ImportSqfData(*m, data, size, ImportMode{mode}, "fuzz", 1);
    brv::fuzz::CheckUnchanged(r != 0, before, *m);
  }
  return 0;
}
