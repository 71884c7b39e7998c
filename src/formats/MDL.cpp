// Quake MDL models ("IDPO", version 6): reading with skin groups, frame groups
// and seams, and writing single skins and frames with one common packing scale.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "formats/Packing.h"
#include "formats/QuakeFiles.h"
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
    // The normal bytes are skipped: the writer picks every normal afresh, so an
    // index beyond the table, as some tools write, does no harm.
    for (int32_t i = 0; i < nv; ++i) {
      for (int a = 0; a < 3; ++a) f.packed[static_cast<size_t>(i) * 3 + a] = r.U8();
      r.U8();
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

// A skin coordinate as the file stores it, in whole texels.
struct Texel {
  int32_t s = 0, t = 0;
  bool operator==(const Texel&) const = default;
};

// The skin mapping as an MDL file holds it: one skin coordinate per vertex
// record, flagged when it lies on the seam; a model vertex that needs more
// coordinates is written as more than one record.
struct SkinLayout {
  std::vector<int32_t> source;  // per record: the model vertex it repeats
  std::vector<Texel> texel;     // per record
  std::vector<uint8_t> onSeam;  // per record
  std::vector<uint8_t> facesFront;  // per triangle
  std::vector<int32_t> corners;     // per triangle: three records
};

class SkinLayoutBuilder {
 public:
  explicit SkinLayoutBuilder(const TCompleteModel& m)
      : m_(m),
        nv_(std::max(m.header.num_xyz, 0)),
        nst_(m.skin_verts ? std::max(m.header.num_st, 0) : 0),
        ntris_(m.tris ? std::max(m.header.num_tris, 0) : 0),
        half_(m.header.skinwidth / 2) {}

  SkinLayout Build() {
    SkinLayout layout;
    if (!AsTheReaderMadeIt(layout)) ByCoordinates(layout);
    return layout;
  }

 private:
  Texel Of(int st) const {
    if (st < 0 || st >= nst_) return {};
    return {brv::TruncateToInt32(m_.skin_verts[st].s), brv::TruncateToInt32(m_.skin_verts[st].t)};
  }
  // The seam's partner of c, computed as the reader computes it.
  Texel RightOf(Texel c) const {
    return {brv::TruncateToInt32(static_cast<float>(c.s) + static_cast<float>(half_)), c.t};
  }
  // A coordinate as the reader takes it from the file.
  static float Read(int32_t c, int32_t limit) { return brv::SkinCoordinateInRange(static_cast<float>(c), limit); }
  // Whether the reader keeps c as it is, so that its partner follows from it.
  bool InSkin(Texel c) const {
    return Read(c.s, m_.header.skinwidth) == static_cast<float>(c.s) &&
           Read(c.t, m_.header.skinheight) == static_cast<float>(c.t);
  }
  int V(int tri, int k) const { return m_.tris[tri].v[k]; }
  int St(int tri, int k) const { return m_.tris[tri].st[k]; }
  bool UsableVertex(int v) const { return v >= 0 && v < nv_; }

  // A model as the MDL reader builds it: skin vertex v for vertex v, then one
  // more for each seam vertex in vertex order, half a skin to the right, used
  // by the back triangles. Such a model is written as the file it came from,
  // seams the triangles do not use and vertices no triangle uses included, so
  // that loading the result again gives the same skin vertices and triangles.
  bool AsTheReaderMadeIt(SkinLayout& layout) const {
    if (nst_ < nv_) return false;
    const int extras = nst_ - nv_;
    std::vector<int32_t> pinned(static_cast<size_t>(extras), -1);  // extra -> the vertex it serves
    std::vector<uint8_t> back(static_cast<size_t>(ntris_), 0);
    std::vector<uint8_t> onBack(static_cast<size_t>(nv_), 0);
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k) {
        const int v = V(t, k), st = St(t, k);
        if (!UsableVertex(v)) return false;
        if (st == v) continue;
        if (st < nv_ || st >= nst_) return false;
        int32_t& p = pinned[static_cast<size_t>(st - nv_)];
        if (p >= 0 && p != v) return false;
        p = v;
        back[t] = 1;
      }
    for (int t = 0; t < ntris_; ++t)
      if (back[t])
        for (int k = 0; k < 3; ++k) onBack[V(t, k)] = 1;
    // Extras follow their vertices' order; one that no triangle uses goes to
    // the first vertex after the previous extra's that it can serve.
    std::vector<int32_t> seamOf(static_cast<size_t>(nv_), -1);  // vertex -> its extra
    std::vector<int32_t> nextPinned(static_cast<size_t>(extras) + 1, nv_);
    for (int e = extras - 1; e >= 0; --e) nextPinned[e] = pinned[e] >= 0 ? pinned[e] : nextPinned[e + 1];
    int previous = -1;
    for (int e = 0; e < extras; ++e) {
      // Exactly the skin vertex the reader makes for vertex v on the seam.
      const SkinVertex& extra = m_.skin_verts[nv_ + e];
      auto serves = [&](int v) {
        const Texel c = Of(v);
        return extra.s == Read(c.s, m_.header.skinwidth) + static_cast<float>(half_) &&
               extra.t == Read(c.t, m_.header.skinheight);
      };
      int v = pinned[e];
      if (v >= 0) {
        if (v <= previous || !serves(v)) return false;
      } else {
        v = previous + 1;
        while (v < nextPinned[e + 1] && (onBack[v] || !serves(v))) ++v;
        if (v >= nextPinned[e + 1]) return false;
      }
      seamOf[v] = nv_ + e;
      previous = v;
    }
    // A back triangle uses the extra of every seam vertex it touches.
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k)
        if (back[t] && St(t, k) == V(t, k) && seamOf[V(t, k)] >= 0) return false;

    for (int v = 0; v < nv_; ++v) {
      layout.source.push_back(v);
      layout.texel.push_back(Of(v));
      layout.onSeam.push_back(seamOf[v] >= 0);
    }
    for (int t = 0; t < ntris_; ++t) {
      layout.facesFront.push_back(!back[t]);
      for (int k = 0; k < 3; ++k) layout.corners.push_back(V(t, k));
    }
    return true;
  }

  // Any other model: a vertex whose corners use two coordinates c and its
  // right partner is written once, on the seam, where the triangles' faces-
  // front flags allow it; every other vertex once per coordinate it needs.
  void ByCoordinates(SkinLayout& layout) const {
    // Per vertex the coordinates its corners use, in the order first used,
    // and per corner which of them it uses (found by hash: a vertex may be
    // shared by any number of triangles).
    std::vector<std::vector<Texel>> needs(static_cast<size_t>(nv_));
    std::vector<int32_t> need(static_cast<size_t>(ntris_) * 3, 0);
    struct Key {
      int32_t v, s, t;
      bool operator==(const Key&) const = default;
    };
    struct KeyHash {
      size_t operator()(const Key& k) const {
        return std::hash<uint64_t>()((uint64_t(uint32_t(k.v)) << 32 | uint32_t(k.s)) ^ (uint64_t(uint32_t(k.t)) * 0x9E3779B97F4A7C15ull));
      }
    };
    std::unordered_map<Key, int32_t, KeyHash> index;
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k) {
        const int v = V(t, k);
        if (!UsableVertex(v)) continue;
        const Texel c = Of(St(t, k));
        auto [at, added] = index.try_emplace(Key{v, c.s, c.t}, static_cast<int32_t>(needs[v].size()));
        if (added) needs[v].push_back(c);
        need[static_cast<size_t>(t) * 3 + k] = at->second;
      }
    // The pair of each vertex that may lie on the seam: its left member first.
    std::vector<std::optional<std::pair<Texel, Texel>>> pair(static_cast<size_t>(nv_));
    for (int v = 0; v < nv_; ++v) {
      const auto& n = needs[v];
      if (n.size() != 2) continue;
      for (int left = 0; left < 2; ++left)
        if (InSkin(n[left]) && RightOf(n[left]) == n[1 - left]) pair[v] = std::make_pair(n[left], n[1 - left]);
    }
    auto usesRight = [&](int t, int k) {
      const int v = V(t, k);
      return UsableVertex(v) && pair[v] && Of(St(t, k)) == pair[v]->second;
    };
    layout.facesFront.assign(static_cast<size_t>(ntris_), 1);
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k)
        if (usesRight(t, k)) layout.facesFront[t] = 0;
    std::vector<uint8_t> seam(static_cast<size_t>(nv_), 0);
    for (int v = 0; v < nv_; ++v) seam[v] = pair[v].has_value();
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k) {
        const int v = V(t, k);
        if (UsableVertex(v) && pair[v] && usesRight(t, k) == static_cast<bool>(layout.facesFront[t])) seam[v] = 0;
      }

    // Record v is vertex v with its first coordinate; the copies for the
    // others follow all of them, vertex by vertex.
    for (int v = 0; v < nv_; ++v) {
      layout.source.push_back(v);
      layout.texel.push_back(seam[v] ? pair[v]->first : needs[v].empty() ? Texel{} : needs[v][0]);
      layout.onSeam.push_back(seam[v]);
    }
    std::vector<int32_t> copies(static_cast<size_t>(nv_), 0);  // record of the second coordinate
    for (int v = 0; v < nv_; ++v) {
      copies[v] = static_cast<int32_t>(layout.source.size());
      for (size_t i = 1; !seam[v] && i < needs[v].size(); ++i) {
        layout.source.push_back(v);
        layout.texel.push_back(needs[v][i]);
        layout.onSeam.push_back(0);
      }
    }
    for (int t = 0; t < ntris_; ++t)
      for (int k = 0; k < 3; ++k) {
        const int v = V(t, k);
        const int32_t i = need[static_cast<size_t>(t) * 3 + k];
        layout.corners.push_back(UsableVertex(v) && !seam[v] && i > 0 ? copies[v] + i - 1 : v);
      }
  }

  const TCompleteModel& m_;
  const int nv_, nst_, ntris_;
  const int32_t half_;
};

}  // namespace

int TCompleteModel::LoadMDL(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadFileBytes(path);
  if (!bytes) return brv::LoadMDLBytes(*this, nullptr, 0);
  return brv::LoadMDLBytes(*this, bytes->data(), bytes->size());
}

int brv::LoadMDLBytes(TCompleteModel& model, const uint8_t* data, size_t size) {
  brv::ByteReader r(data, size);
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

  model.MoveFrom(*temp);
  return 1;
}

int TCompleteModel::SaveMDL(const std::string& path, brv::ProgressSink* progress, brv::CaptionSink* caption) {
  return brv::SaveMDLTo(*this, brv::FileSink(path), progress, caption);
}

int brv::SaveMDLTo(const TCompleteModel& m, const ByteSink& write, ProgressSink* progress, CaptionSink* caption) {
  const ModelHeader& h = m.header;
  struct Question {
    bool missing;
    const char* text;
    const char* caption;
  };
  const Question questions[] = {
      {h.num_frames <= 0, "The Current Model has no Frames. Continue saving?", "No Frames"},
      {h.num_skins <= 0, "The Current Model has no Skins. Continue saving?", "No Skins"},
      {h.num_xyz <= 0, "The Current Model has no Vertices. Continue saving?", "No Vertices"},
      {h.num_tris <= 0, "The Current Model has no Faces defined. Continue saving?", "No Faces"},
  };
  for (const Question& q : questions)
    if (q.missing && Message(q.text, q.caption, MB_YESNO) != IDYES) return 0;

  const SkinLayout layout = SkinLayoutBuilder(m).Build();
  const int32_t records = static_cast<int32_t>(layout.source.size());
  // A reader gives each seam record a second skin vertex: those count too.
  const int64_t needed = records + std::count(layout.onSeam.begin(), layout.onSeam.end(), uint8_t{1});
  if (needed > kMaxIndexedVerts) {
    Message("Warning: The Skin Mapping needs " + std::to_string(needed) +
                " Vertices, more than an MDL File holds (32767). File Save aborted.",
            "Error", MB_OK);
    return 0;
  }
  if (progress) progress->SetPosition(0);

  const int32_t numXyz = std::max(h.num_xyz, 0);
  const int32_t numTris = static_cast<int32_t>(layout.facesFront.size());
  const int32_t numFrames = std::min(std::max(h.num_frames, 0), kMaxFrames);
  const int32_t numSkins = std::min(std::max(h.num_skins, 0), kMaxSkins);

  std::vector<std::vector<uint8_t>> normals(static_cast<size_t>(numFrames));
  for (int32_t f = 0; f < numFrames; ++f) {
    if (caption) caption->SetCaption(m.frame_names[f].name);
    if (progress) progress->SetPosition(static_cast<int>(int64_t{f} * 100 / numFrames));
    normals[f] = ChooseNormalIndices(m.frames[f], numXyz, m.tris, numTris);
  }

  // One packing range over every vertex of every frame; coordinates that are
  // not finite pack to the minimum instead of spoiling the range.
  float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
  bool any[3] = {false, false, false};
  double radius = 0.0;
  for (int32_t f = 0; f < numFrames; ++f)
    for (int32_t i = 0; i < numXyz; ++i) {
      const ModelVertex& v = m.frames[f][i];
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

  ByteWriter w;
  w.I32(kIdentIDPO);
  w.I32(kVersionMDL);
  for (float s : scale) w.F32(s);
  for (float o : lo) w.F32(o);
  w.F32(static_cast<float>(radius));
  for (int i = 0; i < 3; ++i) w.F32(0.0f);  // eye position
  w.I32(numSkins);
  w.I32(h.skinwidth);
  w.I32(h.skinheight);
  w.I32(records);
  w.I32(numTris);
  w.I32(numFrames);
  w.I32(0);  // sync type
  w.I32(0);  // flags
  w.F32(0.0f);  // size
  const size_t skinBytes = static_cast<size_t>(std::max(h.skinwidth, 0)) * std::max(h.skinheight, 0);
  for (int32_t i = 0; i < numSkins; ++i) {
    w.I32(0);
    w.Bytes(m.skins[i], skinBytes);
  }
  for (int32_t i = 0; i < records; ++i) {
    w.I32(layout.onSeam[i] ? 0x20 : 0);
    w.I32(layout.texel[i].s);
    w.I32(layout.texel[i].t);
  }
  for (int32_t i = 0; i < numTris; ++i) {
    w.I32(layout.facesFront[i]);
    for (int c = 0; c < 3; ++c) w.I32(layout.corners[static_cast<size_t>(i) * 3 + c]);
  }
  std::vector<uint8_t> packed(static_cast<size_t>(numXyz) * 3);
  for (int32_t f = 0; f < numFrames; ++f) {
    w.I32(0);
    uint8_t boxLo[3] = {255, 255, 255}, boxHi[3] = {0, 0, 0};
    for (int32_t i = 0; i < numXyz; ++i) {
      const ModelVertex& v = m.frames[f][i];
      const float c[3] = {v.x, v.y, v.z};
      for (int a = 0; a < 3; ++a) {
        uint8_t p = PackCoordinate(c[a], lo[a], scale[a]);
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
    std::memcpy(name, m.frame_names[f].name, kFrameNameBytes);
    name[kFrameNameBytes - 1] = '\0';
    w.Bytes(name, kFrameNameBytes);
    for (int32_t i = 0; i < records; ++i) {
      const size_t v = static_cast<size_t>(layout.source[i]);
      w.Bytes(&packed[v * 3], 3);
      w.U8(normals[f][v]);
    }
  }
  return write(w.Buffer()) ? 1 : 0;
}
