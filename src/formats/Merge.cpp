// Merging a second model file into the model: its geometry is appended to every
// frame, its skin vertices are scaled into the model's skin, and exactly the
// merged parts end up selected.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "formats/Packing.h"
#include "model/Host.h"
#include "model/Model.h"

namespace {

// The scale that carries a skin coordinate from one skin size into another; a
// merged skin without size leaves its coordinates as they are.
float SkinScale(int32_t into, int32_t from) {
  return from > 0 ? static_cast<float>(into) / static_cast<float>(from) : 1.0f;
}

void RefuseMerge(const std::string& why) { brv::Message(why + " File Merge aborted.", "Error", brv::MB_OK); }

}  // namespace

int TCompleteModel::MergeFile(const std::string& path, int type) {
  auto other = std::make_unique<TCompleteModel>();
  int read = 0;
  switch (type) {
    case 0:
      read = other->LoadBRM(path);
      break;
    case 1:
      read = other->LoadMDL(path);
      break;
    case 2:
      read = other->LoadMD2(path);
      break;
    default:
      read = 0;
  }
  if (!read) return 0;

  const ModelHeader& mh = other->header;
  const int32_t n = header.num_frames, m = mh.num_frames;
  // Each frame of the result takes vertices from a frame of both models, so
  // neither may be without frames.
  if (n <= 0) {
    RefuseMerge("The Current Model has no Frames.");
    return 0;
  }
  if (m <= 0) {
    RefuseMerge("The Model to merge has no Frames.");
    return 0;
  }
  const int64_t numXyz = int64_t{header.num_xyz} + mh.num_xyz;
  const int64_t numSt = int64_t{header.num_st} + mh.num_st;
  const int64_t numTris = int64_t{header.num_tris} + mh.num_tris;
  if (numXyz > kMaxIndexedVerts || numSt > kMaxIndexedVerts) {
    RefuseMerge("The merged Model would have more vertices than triangles can address.");
    return 0;
  }
  const int32_t oldXyz = header.num_xyz, oldSt = header.num_st, oldTris = header.num_tris;
  const int32_t frameCount = std::max(n, m);

  // Skin vertices: the model's, deselected, then the merged ones, scaled and selected.
  std::unique_ptr<SkinVertex[]> newSkinVerts(numSt ? new SkinVertex[numSt] : nullptr);
  const float ss = SkinScale(header.skinwidth, mh.skinwidth);
  const float ts = SkinScale(header.skinheight, mh.skinheight);
  for (int32_t i = 0; i < oldSt; ++i) {
    newSkinVerts[i] = skin_verts[i];
    newSkinVerts[i].selected = 0;
  }
  for (int32_t i = 0; i < mh.num_st; ++i) {
    SkinVertex sv = other->skin_verts[i];
    sv.s *= ss;
    sv.t *= ts;
    sv.selected = 1;
    newSkinVerts[oldSt + i] = sv;
  }

  // Frames: a side with fewer frames repeats its last frame.
  std::vector<std::unique_ptr<ModelVertex[]>> newFrames(static_cast<size_t>(frameCount));
  for (int32_t f = 0; f < frameCount; ++f) {
    std::unique_ptr<ModelVertex[]> verts(ModelVertex::NewArray(static_cast<size_t>(numXyz)));
    const ModelVertex* mine = frames[std::min(f, n - 1)];
    const ModelVertex* theirs = other->frames[std::min(f, m - 1)];
    for (int32_t i = 0; i < oldXyz; ++i) {
      verts[i] = mine[i];
      verts[i].selected = 0;
    }
    for (int32_t i = 0; i < mh.num_xyz; ++i) {
      verts[oldXyz + i] = theirs[i];
      verts[oldXyz + i].selected = 1;
    }
    newFrames[f] = std::move(verts);
  }

  std::unique_ptr<ModelFrameName[]> newNames;
  if (m > n) {
    newNames.reset(new ModelFrameName[m]);
    std::copy(frame_names, frame_names + n, newNames.get());
    std::copy(other->frame_names + n, other->frame_names + m, newNames.get() + n);
  }

  std::unique_ptr<ModelTriangle[]> newTris(numTris ? new ModelTriangle[numTris] : nullptr);
  for (int32_t i = 0; i < oldTris; ++i) {
    newTris[i] = tris[i];
    newTris[i].selected = 0;
  }
  for (int32_t i = 0; i < mh.num_tris; ++i) {
    ModelTriangle t = other->tris[i];
    for (int c = 0; c < 3; ++c) {
      t.v[c] = static_cast<int16_t>(t.v[c] + oldXyz);
      t.st[c] = static_cast<int16_t>(t.st[c] + oldSt);
    }
    t.selected = 1;
    newTris[oldTris + i] = t;
  }

  std::unique_ptr<ModelVertex[]> newDisplay(ModelVertex::NewArray(static_cast<size_t>(numXyz)));
  if (numXyz) std::copy(newFrames[0].get(), newFrames[0].get() + numXyz, newDisplay.get());

  // Everything is built: swap it in and free the old arrays.
  for (int32_t f = 0; f < n; ++f) delete[] frames[f];
  for (int32_t f = 0; f < frameCount; ++f) frames[f] = newFrames[f].release();
  if (newNames) {
    delete[] frame_names;
    frame_names = newNames.release();
  }
  delete[] skin_verts;
  skin_verts = newSkinVerts.release();
  delete[] tris;
  tris = newTris.release();
  delete[] display;
  display = newDisplay.release();
  header.num_xyz = static_cast<int32_t>(numXyz);
  header.num_st = static_cast<int32_t>(numSt);
  header.num_tris = static_cast<int32_t>(numTris);
  header.num_frames = frameCount;
  return 1;
}
