// How much of the skin the skin mesh covers, as the skin editor's "Unused
// Space" read-out shows it.
#include <algorithm>
#include <cstdint>

#include "model/Model.h"
#include "render/DIBitmap8.h"

double TCompleteModel::GetSkinUsage() const {
  const int32_t w = header.skinwidth, h = header.skinheight;
  if (w <= 0 || h <= 0 || int64_t{w} * h > brv::kMaxBitmapPixels) return 0;
  TDIBitmap8 cover;
  cover.SetSize(w, h);
  if (!cover.bits) return 0;
  cover.Clear(0);
  const int32_t nst = skin_verts ? std::max<int32_t>(header.num_st, 0) : 0;
  for (int32_t t = 0; tris && t < header.num_tris; ++t) {
    brv::IntPoint points[3];
    bool whole = true;
    for (int c = 0; c < 3; ++c) {
      const int st = tris[t].st[c];
      if (st < 0 || st >= nst) {
        whole = false;
        break;
      }
      points[c] = {static_cast<int32_t>(skin_verts[st].s), static_cast<int32_t>(skin_verts[st].t)};
    }
    if (whole) cover.FillPolygon(points, 3, 1);
  }
  // Every row at its full length, as the surface holds it.
  const int64_t covered = std::count(cover.bits, cover.bits + static_cast<size_t>(cover.stride) * cover.rows, 1);
  return static_cast<double>(covered) / (static_cast<double>(w) * h);
}
