// Feeds arbitrary text to the ASC importers in both modes and as a skin mesh;
// an accepted file's new frame is written back and must be read again as one
// more frame of the same vertices and triangles.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "MeshFuzz.h"
#include "formats/Asc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (uint8_t mode : {0, 1}) {
    auto m = brv::fuzz::SmallModel();
    const auto before = brv::fuzz::Picture(*m);
    const int r = brv::ImportAscText(*m, text, ImportMode{mode}, "fuzz", 1);
    brv::fuzz::CheckUnchanged(r != 0, before, *m);
    if (r == 0) {
      const ModelHeader h = m->header;
      if (brv::ImportAscText(*m, brv::FrameAscText(*m, h.num_frames - 1), ImportMode{1}, "x", 0) != 0) std::abort();
      brv::fuzz::CheckOneMoreFrame(h, *m);
    }
  }
  auto m = brv::fuzz::SmallModel();
  const auto before = brv::fuzz::Picture(*m);
  const int r = brv::ImportSkinMeshAscText(*m, text);
  brv::fuzz::CheckUnchanged(r != 0, before, *m);
  return 0;
}
