// Feeds arbitrary bytes to the MD2 reader; a file it accepts is written back
// to memory and must be accepted again with the same counts and triangles.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzHost.h"
#include "formats/Packing.h"
#include "formats/QuakeFiles.h"
#include "model/ByteIO.h"
#include "model/Model.h"

namespace {

// The reader makes the skins blank at the header's size before their images
// load, so a file of a few bytes may ask for up to 128 MB of them: the same
// paths as a small skin at a hundred times the cost. Such inputs are passed
// over; larger requests are still refused by the reader.
bool AsksForHugeBlankSkins(const uint8_t* data, size_t size) {
  brv::ByteReader r(data, size);
  r.Seek(8);
  const int64_t width = r.I32(), height = r.I32();
  r.Seek(20);
  const int64_t skins = r.I32();
  if (r.Failed() || width <= 0 || height <= 0 || skins <= 0 || skins > kMaxSkins) return false;
  const int64_t one = width * height;
  return one <= brv::kMaxSkinBytes && one * skins > (int64_t{1} << 20) && one * skins <= brv::kMaxSkinBytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static brv::fuzz::FuzzHost host;
  static const std::string path = host.ModelPath("fuzz.md2");
  if (AsksForHugeBlankSkins(data, size)) return 0;
  auto model = std::make_unique<TCompleteModel>();
  if (!brv::LoadMD2Bytes(*model, data, size, path)) {
    if (!model->empty || model->header.num_frames != 0) std::abort();  // a refused file changed the model
    return 0;
  }
  brv::fuzz::MemorySink out;
  if (!brv::SaveMD2To(*model, out.Sink(), nullptr, nullptr)) std::abort();
  auto again = std::make_unique<TCompleteModel>();
  if (!brv::LoadMD2Bytes(*again, out.bytes.data(), out.bytes.size(), path)) std::abort();
  const ModelHeader &a = model->header, &b = again->header;
  if (a.num_skins != b.num_skins || a.num_xyz != b.num_xyz || a.num_st != b.num_st || a.num_tris != b.num_tris ||
      a.num_frames != b.num_frames)
    std::abort();
  for (int t = 0; t < a.num_tris; ++t)
    if (std::memcmp(model->tris[t].v, again->tris[t].v, sizeof model->tris[t].v) != 0 ||
        std::memcmp(model->tris[t].st, again->tris[t].st, sizeof model->tris[t].st) != 0)
      std::abort();
  return 0;
}
