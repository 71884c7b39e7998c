// Quake MDL models ("IDPO", version 6): reading with skin groups, frame groups
// and seams, and writing single skins and frames with one common packing scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/Packing.h"
#include "formats/VertexNormals.h"
#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"
#include "model/Model.h"

namespace {

constexpr int32_t kVersionMDL = 6;
constexpr int kFrameNameBytes = kFrameNameLength;

struct MdlHeader {
  int32_t ident, version;
  float scale[3], origin[3];
  int32_t numSkins, skinWidth, skinHeight, numVerts, numTris, numFrames;
};

struct MdlFrame {
  char name[kFrameNameBytes];
  std::vector<uint8_t> packed;  // x, y, z per vertex
};

// Everything a file holds, read and checked before a model is touched.
struct MdlContents {
  MdlHeader h{};
  std::vector<std::vector<uint8_t>> skins;
  std::vector<int32_t> onSeam, s, t;
  std::vector<int32_t> triVerts;  // three per triangle
  std::vector<uint8_t> facesFront;
  std::vector<MdlFrame> frames;
};

enum class Refusal { kNone, kNotMdl, kTooManySkins, kTooManyFrames, kDamaged };

struct Reader {
  brv::ByteReader& r;
  MdlContents& m;
  std::string why;

  Refusal Damaged(std::string reason) {
    why = std::move(reason);
    return Refusal::kDamaged;
  }

  Refusal ReadSkin(int64_t skinBytes) {
    if (!r.Fits(1, skinBytes)) return Damaged("skins outside the file");
    std::vector<uint8_t> pixels(static_cast<size_t>(skinBytes));
    r.Bytes(pixels.data(), pixels.size());
    m.skins.push_back(std::move(pixels));
    return Refusal::kNone;
  }

  Refusal ReadSimpleFrame() {
    const int32_t nv = m.h.numVerts;
    if (!r.Fits(1, 8 + kFrameNameBytes + int64_t{4} * nv)) return Damaged("frames outside the file");
    r.Skip(8);  // bounding box
    MdlFrame f;
    r.FixedName(f.name, kFrameNameBytes);
    f.packed.resize(static_cast<size_t>(nv) * 3);
    for (int32_t i = 0; i < nv; ++i) {
      for (int a = 0; a < 3; ++a) f.packed[static_cast<size_t>(i) * 3 + a] = r.U8();
      if (r.U8() >= kVertexNormalCount)
        return Damaged("a vertex normal index above 161 in frame " + std::to_string(m.frames.size()));
    }
    m.frames.push_back(std::move(f));
    return Refusal::kNone;
  }

  Refusal Read() {
    MdlHeader& h = m.h;
    h.ident = r.I32();
    h.version = r.I32();
    for (float& v : h.scale) v = r.F32();
    for (float& v : h.origin) v = r.F32();
    r.Skip(4 + 12);  // bounding radius, eye position
    h.numSkins = r.I32();
    h.skinWidth = r.I32();
    h.skinHeight = r.I32();
    h.numVerts = r.I32();
    h.numTris = r.I32();
    h.numFrames = r.I32();
    r.Skip(12);  // sync type, flags, size
    if (r.Failed() || h.ident != brv::kIdentIDPO || h.version != kVersionMDL) return Refusal::kNotMdl;
    if (h.numSkins > kMaxSkins) return Refusal::kTooManySkins;
    if (h.numFrames > kMaxFrames) return Refusal::kTooManyFrames;
    if (h.numSkins < 0 || h.numVerts < 0 || h.numTris < 0 || h.numFrames < 0) return Damaged("a negative count");
    if (h.skinWidth < 0 || h.skinHeight < 0) return Damaged("a negative skin size");
    const int64_t skinBytes = int64_t{h.skinWidth} * h.skinHeight;
    // The images themselves lie in the file, which bounds their number; the size
    // of one is bounded here, since the skin editor sizes new skins by it.
    if (skinBytes > brv::kMaxSkinBytes) return Damaged("skins too large");
    if (h.numVerts > kMaxIndexedVerts) return Damaged("too many vertices");

    for (int32_t i = 0; i < h.numSkins; ++i) {
      int32_t type = r.I32();
      if (r.Failed()) return Damaged("skins outside the file");
      if (type == 0) {
        if (static_cast<int64_t>(m.skins.size()) + 1 > kMaxSkins) return Refusal::kTooManySkins;
        if (Refusal e = ReadSkin(skinBytes); e != Refusal::kNone) return e;
      } else if (type == 1) {
        int32_t n = r.I32();
        if (r.Failed()) return Damaged("skins outside the file");
        if (n < 1) return Damaged("a skin group of " + std::to_string(n) + " skins");
        if (static_cast<int64_t>(m.skins.size()) + n > kMaxSkins) return Refusal::kTooManySkins;
        if (!r.Skip(int64_t{4} * n)) return Damaged("skins outside the file");
        for (int32_t k = 0; k < n; ++k)
          if (Refusal e = ReadSkin(skinBytes); e != Refusal::kNone) return e;
      } else {
        return Damaged("a skin of unknown type " + std::to_string(type));
      }
    }

    if (!r.Fits(h.numVerts, 12)) return Damaged("skin vertices outside the file");
    m.onSeam.resize(static_cast<size_t>(h.numVerts));
    m.s.resize(m.onSeam.size());
    m.t.resize(m.onSeam.size());
    for (int32_t i = 0; i < h.numVerts; ++i) {
      m.onSeam[i] = r.I32();
      m.s[i] = r.I32();
      m.t[i] = r.I32();
    }

    if (!r.Fits(h.numTris, 16)) return Damaged("triangles outside the file");
    m.facesFront.resize(static_cast<size_t>(h.numTris));
    m.triVerts.resize(static_cast<size_t>(h.numTris) * 3);
    for (int32_t i = 0; i < h.numTris; ++i) {
      m.facesFront[i] = r.I32() != 0;
      for (int c = 0; c < 3; ++c) {
        int32_t v = r.I32();
        if (v < 0 || v >= h.numVerts)
          return Damaged("triangle " + std::to_string(i) + " names a vertex outside the model");
        m.triVerts[static_cast<size_t>(i) * 3 + c] = v;
      }
    }

    for (int32_t i = 0; i < h.numFrames; ++i) {
      int32_t type = r.I32();
      if (r.Failed()) return Damaged("frames outside the file");
      if (type == 0) {
        if (static_cast<int64_t>(m.frames.size()) + 1 > kMaxFrames) return Refusal::kTooManyFrames;
        if (Refusal e = ReadSimpleFrame(); e != Refusal::kNone) return e;
        continue;
      }
      int32_t n = r.I32();
      if (r.Failed()) return Damaged("frames outside the file");
      if (n < 1) return Damaged("a frame group of " + std::to_string(n) + " frames");
      if (static_cast<int64_t>(m.frames.size()) + n > kMaxFrames) return Refusal::kTooManyFrames;
      if (!r.Skip(8) || !r.Skip(int64_t{4} * n)) return Damaged("frames outside the file");
      for (int32_t k = 0; k < n; ++k)
        if (Refusal e = ReadSimpleFrame(); e != Refusal::kNone) return e;
    }
    int64_t seams = std::count_if(m.onSeam.begin(), m.onSeam.end(), [](int32_t f) { return f != 0; });
    if (h.numVerts + seams > kMaxIndexedVerts) return Damaged("too many skin vertices");
    return r.Failed() ? Damaged("the file is shorter than its header announces") : Refusal::kNone;
  }
};

}  // namespace

int TCompleteModel::LoadMDL(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadFileBytes(path);
  std::vector<uint8_t> none;
  brv::ByteReader r(bytes ? *bytes : none);
  MdlContents m;
  Reader reader{r, m, {}};
  switch (reader.Read()) {
    case Refusal::kNone:
      break;
    case Refusal::kNotMdl:
      brv::Message("Error, not an MDL File", "Error", brv::MB_OK);
      return 0;
    case Refusal::kTooManySkins:
      brv::Message("Too Many Skins to load. File Open aborted.", "Error", brv::MB_OK);
      return 0;
    case Refusal::kTooManyFrames:
      brv::Message("Too Many Frames to load. File Open aborted.", "Error", brv::MB_OK);
      return 0;
    case Refusal::kDamaged:
      brv::ReportDamagedFile("MDL", reader.why);
      return 0;
  }

  const MdlHeader& h = m.h;
  const int32_t nv = h.numVerts;
  // Every on-seam vertex gets a second skin vertex, half a skin to the right,
  // for the triangles on the back half.
  std::vector<int32_t> seamSkinVert(static_cast<size_t>(nv), -1);
  int32_t numSt = nv;
  for (int32_t i = 0; i < nv; ++i)
    if (m.onSeam[i]) seamSkinVert[i] = numSt++;

  auto temp = std::make_unique<TCompleteModel>();
  ModelHeader& th = temp->header;
  th.ident = 0;
  th.version = 0;
  th.skinwidth = h.skinWidth;
  th.skinheight = h.skinHeight;
  th.num_skins = static_cast<int32_t>(m.skins.size());
  th.num_xyz = nv;
  th.num_st = numSt;
  th.num_tris = h.numTris;
  th.num_frames = static_cast<int32_t>(m.frames.size());
  temp->Allocate(false);

  for (size_t i = 0; i < m.skins.size(); ++i)
    if (!m.skins[i].empty()) std::memcpy(temp->skins[i], m.skins[i].data(), m.skins[i].size());
  for (int32_t i = 0; i < nv; ++i) {
    float s = brv::SkinCoordinateInRange(static_cast<float>(m.s[i]), h.skinWidth);
    float t = brv::SkinCoordinateInRange(static_cast<float>(m.t[i]), h.skinHeight);
    temp->skin_verts[i].s = s;
    temp->skin_verts[i].t = t;
    temp->skin_verts[i].selected = 0;
    if (seamSkinVert[i] >= 0) {
      SkinVertex& back = temp->skin_verts[seamSkinVert[i]];
      back.s = s + static_cast<float>(h.skinWidth / 2);
      back.t = t;
      back.selected = 0;
    }
  }
  for (int32_t i = 0; i < h.numTris; ++i) {
    ModelTriangle& tri = temp->tris[i];
    for (int c = 0; c < 3; ++c) {
      int32_t v = m.triVerts[static_cast<size_t>(i) * 3 + c];
      tri.v[c] = static_cast<int16_t>(v);
      tri.st[c] = static_cast<int16_t>(!m.facesFront[i] && seamSkinVert[v] >= 0 ? seamSkinVert[v] : v);
    }
    tri.selected = 0;
    tri.visible = 1;
    tri.skin_selected = 0;
  }
  for (size_t f = 0; f < m.frames.size(); ++f) {
    std::memcpy(temp->frame_names[f].name, m.frames[f].name, kFrameNameBytes);
    ModelVertex* verts = temp->frames[f];
    const uint8_t* p = m.frames[f].packed.data();
    for (int32_t i = 0; i < nv; ++i, p += 3) {
      verts[i].x = p[0] * h.scale[0] + h.origin[0];
      verts[i].y = p[1] * h.scale[1] + h.origin[1];
      verts[i].z = p[2] * h.scale[2] + h.origin[2];
    }
  }

  Clear();
  Assign(*temp);
  return 1;
}

int TCompleteModel::SaveMDL(const std::string& path, brv::ProgressSink* progress, brv::CaptionSink* caption) {
  struct Question {
    bool missing;
    const char* text;
    const char* caption;
  };
  const Question questions[] = {
      {header.num_frames <= 0, "The Current Model has no Frames. Continue saving?", "No Frames"},
      {header.num_skins <= 0, "The Current Model has no Skins. Continue saving?", "No Skins"},
      {header.num_xyz <= 0, "The Current Model has no Vertices. Continue saving?", "No Vertices"},
      {header.num_tris <= 0, "The Current Model has no Faces defined. Continue saving?", "No Faces"},
  };
  for (const Question& q : questions)
    if (q.missing && brv::Message(q.text, q.caption, brv::MB_YESNO) != brv::IDYES) return 0;
  if (progress) progress->SetPosition(0);

  const int32_t numXyz = std::max(header.num_xyz, 0);
  const int32_t numTris = std::max(header.num_tris, 0);
  const int32_t numFrames = std::min(std::max(header.num_frames, 0), kMaxFrames);
  const int32_t numSkins = std::min(std::max(header.num_skins, 0), kMaxSkins);

  std::vector<std::vector<uint8_t>> normals(static_cast<size_t>(numFrames));
  for (int32_t f = 0; f < numFrames; ++f) {
    if (caption) caption->SetCaption(frame_names[f].name);
    if (progress) progress->SetPosition(static_cast<int>(int64_t{f} * 100 / numFrames));
    normals[f] = brv::ChooseNormalIndices(frames[f], numXyz, tris, numTris);
  }

  // One packing range over every vertex of every frame; coordinates that are
  // not finite pack to the minimum instead of spoiling the range.
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any[3] = {false, false, false};
  double radius = 0.0;
  for (int32_t f = 0; f < numFrames; ++f)
    for (int32_t i = 0; i < numXyz; ++i) {
      const ModelVertex& v = frames[f][i];
      const float c[3] = {v.x, v.y, v.z};
      for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(c[a])) continue;
        if (!any[a] || c[a] < lo[a]) lo[a] = c[a];
        if (!any[a] || c[a] > hi[a]) hi[a] = c[a];
        any[a] = true;
      }
      double d = std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
      if (std::isfinite(d) && d > radius) radius = d;
    }
  float scale[3];
  for (int a = 0; a < 3; ++a) {
    scale[a] = (hi[a] - lo[a]) / 255.0f;
    if (scale[a] == 0.0f) scale[a] = 1.0f;
  }

  brv::ByteWriter w;
  w.I32(brv::kIdentIDPO);
  w.I32(kVersionMDL);
  for (float s : scale) w.F32(s);
  for (float o : lo) w.F32(o);
  w.F32(static_cast<float>(radius));
  for (int i = 0; i < 3; ++i) w.F32(0.0f);  // eye position
  w.I32(numSkins);
  w.I32(header.skinwidth);
  w.I32(header.skinheight);
  w.I32(numXyz);
  w.I32(numTris);
  w.I32(numFrames);
  w.I32(0);  // sync type
  w.I32(0);  // flags
  w.F32(0.0f);  // size
  const size_t skinBytes = static_cast<size_t>(std::max(header.skinwidth, 0)) * std::max(header.skinheight, 0);
  for (int32_t i = 0; i < numSkins; ++i) {
    w.I32(0);
    w.Bytes(skins[i], skinBytes);
  }
  w.Zeros(static_cast<size_t>(numXyz) * 12);  // no seams, no skin mapping
  for (int32_t i = 0; i < numTris; ++i) {
    w.I32(0);
    for (int c = 0; c < 3; ++c) w.I32(tris[i].v[c]);
  }
  for (int32_t f = 0; f < numFrames; ++f) {
    w.I32(0);
    std::vector<uint8_t> packed(static_cast<size_t>(numXyz) * 3);
    uint8_t boxLo[3] = {255, 255, 255}, boxHi[3] = {0, 0, 0};
    for (int32_t i = 0; i < numXyz; ++i) {
      const ModelVertex& v = frames[f][i];
      const float c[3] = {v.x, v.y, v.z};
      for (int a = 0; a < 3; ++a) {
        uint8_t p = brv::PackCoordinate(c[a], lo[a], scale[a]);
        packed[static_cast<size_t>(i) * 3 + a] = p;
        boxLo[a] = std::min(boxLo[a], p);
        boxHi[a] = std::max(boxHi[a], p);
      }
    }
    w.Bytes(boxLo, 3);
    w.U8(0);
    w.Bytes(boxHi, 3);
    w.U8(0);
    char name[kFrameNameBytes];
    std::memcpy(name, frame_names[f].name, kFrameNameBytes);
    name[kFrameNameBytes - 1] = '\0';
    w.Bytes(name, kFrameNameBytes);
    for (int32_t i = 0; i < numXyz; ++i) {
      w.Bytes(&packed[static_cast<size_t>(i) * 3], 3);
      w.U8(normals[f][i]);
    }
  }

  if (!brv::WriteFileAtomic(path, w.Buffer())) {
    brv::ReportWriteFailure(path);
    return 0;
  }
  return 1;
}
