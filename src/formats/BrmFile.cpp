// The native model file: "BRM", the 68-byte header, then the skins' pixels and
// names, the skin vertices, the triangles, the frame names and every frame's
// vertices, as little-endian records without alignment. Padding bytes travel
// with the records so that a file saved again is the same file.
#include <cstring>
#include <optional>
#include <vector>
#include <memory>
#include <new>
#include <string>

#include "formats/BrmFile.h"

#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"
#include "model/Model.h"

namespace {

constexpr char kMagic[3] = {'B', 'R', 'M'};
constexpr int64_t kHeaderBytes = 68;
constexpr int64_t kSkinVertexBytes = 12;
constexpr int64_t kTriangleBytes = 40;
constexpr int64_t kFrameNameBytes = 16;
constexpr int64_t kVertexBytes = 36;

void ReadHeader(brv::ByteReader& r, ModelHeader& h) {
  int32_t* fields[] = {&h.ident,     &h.version,   &h.skinwidth,  &h.skinheight, &h.framesize,  &h.num_skins,
                       &h.num_xyz,   &h.num_st,    &h.num_tris,   &h.num_glcmds, &h.num_frames, &h.ofs_skins,
                       &h.ofs_st,    &h.ofs_tris,  &h.ofs_frames, &h.ofs_glcmds, &h.ofs_end};
  for (int32_t* f : fields) *f = r.I32();
}

void WriteHeader(brv::ByteWriter& w, const ModelHeader& h) {
  const int32_t fields[] = {h.ident,      h.version,   h.skinwidth, h.skinheight, h.framesize, h.num_skins,
                            h.num_xyz,    h.num_st,    h.num_tris,  h.num_glcmds, h.num_frames, h.ofs_skins,
                            h.ofs_st,     h.ofs_tris,  h.ofs_frames, h.ofs_glcmds, h.ofs_end};
  for (int32_t f : fields) w.I32(f);
}

void ReadSkinVertex(brv::ByteReader& r, SkinVertex& sv) {
  sv.s = r.F32();
  sv.t = r.F32();
  sv.selected = r.U8();
  r.Bytes(sv.padding, sizeof sv.padding);
}

void WriteSkinVertex(brv::ByteWriter& w, const SkinVertex& sv) {
  w.F32(sv.s);
  w.F32(sv.t);
  w.U8(sv.selected);
  w.Bytes(sv.padding, sizeof sv.padding);
}

void ReadTriangle(brv::ByteReader& r, ModelTriangle& t) {
  for (int16_t& v : t.v) v = r.I16();
  for (int16_t& st : t.st) st = r.I16();
  t.centre.x = r.F32();
  t.centre.y = r.F32();
  t.centre.z = r.F32();
  t.normal.x = r.F32();
  t.normal.y = r.F32();
  t.normal.z = r.F32();
  t.selected = r.U8();
  t.visible = r.U8();
  t.skin_selected = r.U8();
  t.padding = r.U8();
}

void WriteTriangle(brv::ByteWriter& w, const ModelTriangle& t) {
  for (int16_t v : t.v) w.I16(v);
  for (int16_t st : t.st) w.I16(st);
  w.F32(t.centre.x);
  w.F32(t.centre.y);
  w.F32(t.centre.z);
  w.F32(t.normal.x);
  w.F32(t.normal.y);
  w.F32(t.normal.z);
  w.U8(t.selected);
  w.U8(t.visible);
  w.U8(t.skin_selected);
  w.U8(t.padding);
}

void ReadVertex(brv::ByteReader& r, ModelVertex& v) {
  v.x = r.F32();
  v.y = r.F32();
  v.z = r.F32();
  v.selected = r.U8();
  v.visible = r.U8();
  r.Bytes(v.padding, sizeof v.padding);
  for (float& f : v.reserved) f = r.F32();
}

void WriteVertex(brv::ByteWriter& w, const ModelVertex& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
  w.U8(v.selected);
  w.U8(v.visible);
  w.Bytes(v.padding, sizeof v.padding);
  for (float f : v.reserved) w.F32(f);
}

// A fixed-size name field; a name that fills its field has its last byte
// written as the terminator, so that every file written can be read back.
void WriteName(brv::ByteWriter& w, const char* name, size_t n) {
  w.Bytes(name, n - 1);
  w.U8(std::memchr(name, 0, n - 1) ? static_cast<uint8_t>(name[n - 1]) : 0);
}

// A fixed-size name field as the file holds it. A name that fills its field
// (older files may hold one) loses its last character to the terminator; a
// terminated name keeps every byte, so a file read and saved again is the same.
void ReadName(brv::ByteReader& r, char* name, size_t n) {
  r.Bytes(name, n);
  if (!std::memchr(name, 0, n)) name[n - 1] = '\0';
}

// The reason a header cannot describe a model this program holds, or empty.
std::string CheckCounts(const ModelHeader& h) {
  auto outside = [](const char* what, int32_t n, int32_t limit) {
    return std::string("it holds ") + std::to_string(n) + " " + what + " (0 to " + std::to_string(limit) +
           " possible)";
  };
  if (h.num_skins < 0 || h.num_skins > kMaxSkins) return outside("skins", h.num_skins, kMaxSkins);
  if (h.num_frames < 0 || h.num_frames > kMaxFrames) return outside("frames", h.num_frames, kMaxFrames);
  if (h.num_xyz < 0 || h.num_xyz > kMaxIndexedVerts) return outside("vertices", h.num_xyz, kMaxIndexedVerts);
  if (h.num_st < 0 || h.num_st > kMaxIndexedVerts) return outside("skin vertices", h.num_st, kMaxIndexedVerts);
  if (h.num_tris < 0) return outside("triangles", h.num_tris, INT32_MAX);
  if (h.skinwidth < 0 || h.skinheight < 0)
    return "its skin size " + std::to_string(h.skinwidth) + " x " + std::to_string(h.skinheight) +
           " is negative";
  return {};
}

// The reason the sections announced by the header do not lie in the bytes
// after it, or empty. Checked in 64 bits before anything is allocated.
std::string CheckSections(const brv::ByteReader& r, const ModelHeader& h) {
  struct Section {
    const char* name;
    int64_t count, size;
  };
  const Section sections[] = {
      {"skin pixels", h.num_skins, static_cast<int64_t>(h.skinwidth) * h.skinheight},
      {"skin names", h.num_skins, kSkinNameLength},
      {"skin vertices", h.num_st, kSkinVertexBytes},
      {"triangles", h.num_tris, kTriangleBytes},
      {"frame names", h.num_frames, kFrameNameBytes},
      {"frames", h.num_frames, kVertexBytes * h.num_xyz},
  };
  int64_t offset = static_cast<int64_t>(r.Pos());
  for (const Section& s : sections) {
    if (!r.FitsAt(offset, s.count, s.size)) return std::string("it ends inside its ") + s.name;
    offset += s.count * s.size;
  }
  return {};
}

// The reason the model read does not hold together, or empty.
std::string CheckContents(const TCompleteModel& m) {
  const ModelHeader& h = m.header;
  for (int t = 0; t < h.num_tris; ++t) {
    for (int c = 0; c < 3; ++c) {
      const int v = m.tris[t].v[c], st = m.tris[t].st[c];
      if (v < 0 || v >= h.num_xyz)
        return "triangle " + std::to_string(t) + " names vertex " + std::to_string(v) + " of " +
               std::to_string(h.num_xyz);
      if (st < 0 || st >= h.num_st)
        return "triangle " + std::to_string(t) + " names skin vertex " + std::to_string(st) + " of " +
               std::to_string(h.num_st);
    }
  }
  return {};
}

int Refuse(const std::string& path, const std::string& reason) {
  brv::Message("The file \"" + path + "\" cannot be read: " + reason + ".", "Error");
  return 0;
}

}  // namespace

std::optional<std::vector<uint8_t>> brv::BRMBytes(const TCompleteModel& m) {
  const ModelHeader& h = m.header;
  // A model outside the file's limits would give a file no reader takes.
  if (!CheckCounts(h).empty()) return std::nullopt;
  // A missing array (never with the model's invariants) is written as new
  // records, so that the file stays whole.
  const SkinVertex noSkinVertex;
  const ModelTriangle noTriangle;
  const ModelFrameName noName;
  const ModelVertex noVertex = ModelVertex::New();
  brv::ByteWriter w;
  try {
    w.Bytes(kMagic, sizeof kMagic);
    WriteHeader(w, h);
    const size_t skinBytes = static_cast<size_t>(h.skinwidth) * static_cast<size_t>(h.skinheight);
    for (int s = 0; s < h.num_skins; ++s) {
      if (m.skins[s]) {
        w.Bytes(m.skins[s], skinBytes);
      } else {
        w.Zeros(skinBytes);
      }
    }
    for (int s = 0; s < h.num_skins; ++s) WriteName(w, m.skin_names[s], kSkinNameLength);
    for (int i = 0; i < h.num_st; ++i) WriteSkinVertex(w, m.skin_verts ? m.skin_verts[i] : noSkinVertex);
    for (int i = 0; i < h.num_tris; ++i) WriteTriangle(w, m.tris ? m.tris[i] : noTriangle);
    for (int f = 0; f < h.num_frames; ++f)
      WriteName(w, m.frame_names ? m.frame_names[f].name : noName.name, kFrameNameLength);
    for (int f = 0; f < h.num_frames; ++f) {
      for (int i = 0; i < h.num_xyz; ++i) WriteVertex(w, m.frames[f] ? m.frames[f][i] : noVertex);
    }
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  return std::move(w.Buffer());
}

bool TCompleteModel::SaveBRM(const std::string& path) const {
  auto bytes = brv::BRMBytes(*this);
  return bytes && brv::WriteFileAtomic(path, *bytes);
}

int TCompleteModel::LoadBRM(const std::string& path) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) return 0;
  return brv::LoadBRMBytes(*this, bytes->data(), bytes->size(), path);
}

int brv::LoadBRMBytes(TCompleteModel& model, const uint8_t* data, size_t size, const std::string& path) {
  brv::ByteReader r(data, size);
  char magic[3];
  if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) return 0;
  if (!r.Fits(1, kHeaderBytes)) return Refuse(path, "it ends inside its header");
  try {
    auto temp = std::make_unique<TCompleteModel>();
    ReadHeader(r, temp->header);
    const ModelHeader& h = temp->header;
    std::string reason = CheckCounts(h);
    if (reason.empty()) reason = CheckSections(r, h);
    if (!reason.empty()) return Refuse(path, reason);

    temp->Allocate(true);
    const size_t skinBytes = static_cast<size_t>(h.skinwidth) * static_cast<size_t>(h.skinheight);
    for (int s = 0; s < h.num_skins; ++s) r.Bytes(temp->skins[s], skinBytes);
    for (int s = 0; s < h.num_skins; ++s) ReadName(r, temp->skin_names[s], kSkinNameLength);
    for (int i = 0; i < h.num_st; ++i) ReadSkinVertex(r, temp->skin_verts[i]);
    for (int i = 0; i < h.num_tris; ++i) ReadTriangle(r, temp->tris[i]);
    for (int f = 0; f < h.num_frames; ++f) ReadName(r, temp->frame_names[f].name, kFrameNameLength);
    for (int f = 0; f < h.num_frames; ++f) {
      for (int i = 0; i < h.num_xyz; ++i) ReadVertex(r, temp->frames[f][i]);
    }
    if (r.Failed()) return Refuse(path, "it ends early");
    reason = CheckContents(*temp);
    if (!reason.empty()) return Refuse(path, reason);
    model.MoveFrom(*temp);
  } catch (const std::bad_alloc&) {
    return Refuse(path, "there is not enough memory for it");
  }
  return 1;
}
