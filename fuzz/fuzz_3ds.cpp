// Feeds arbitrary bytes to the 3DS importer in both modes; an accepted file's
// new frame is exported and must be read back as one more frame of the same
// vertices and triangles.
#include <cstdint>
#include <cstdlib>

#include "MeshFuzz.h"
#include "formats/ThreeDS.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint8_t mode : {0, 1}) {
    auto m = brv::fuzz::SmallModel();
    const auto before = brv::fuzz::Picture(*m);
    const std::string r = brv::Import3DSData(*m, data, size, ImportMode{mode}, "fuzz", 1);
    brv::fuzz::CheckUnchanged(!r.empty(), before, *m);
    if (r.empty() && m->header.num_xyz <= brv::k3dsMaxVerts && m->header.num_tris <= brv::k3dsMaxTris) {
      const ModelHeader h = m->header;
      const auto back = brv::Build3DS(*m, h.num_frames - 1);
      if (!brv::Import3DSData(*m, back.data(), back.size(), ImportMode{1}, "x", 0).empty()) std::abort();
      brv::fuzz::CheckOneMoreFrame(h, *m);
    }
  }
  return 0;
}
