// Quake 2 MD2 models ("IDP2", version 8): reading with the skins from the game
// folder, and writing with the skin names chosen by the user, packed frames and
// the GL command list.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formats/Packing.h"
#include "formats/QuakeFiles.h"
#include "formats/VertexNormals.h"
#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"
#include "model/Model.h"
#include "render/DIBitmap8.h"

namespace {

constexpr int32_t kVersionMD2 = 8;
constexpr int kHeaderBytes = 68;
constexpr int kSkinNameBytes = kSkinNameLength;
constexpr int kFrameHeaderBytes = 40;
// The most frames the game itself takes from one model.
constexpr int kQuake2Frames = 512;

void ReadHeader(brv::ByteReader& r, ModelHeader& h) {
  h.ident = r.I32();
  h.version = r.I32();
  h.skinwidth = r.I32();
  h.skinheight = r.I32();
  h.framesize = r.I32();
  h.num_skins = r.I32();
  h.num_xyz = r.I32();
  h.num_st = r.I32();
  h.num_tris = r.I32();
  h.num_glcmds = r.I32();
  h.num_frames = r.I32();
  h.ofs_skins = r.I32();
  h.ofs_st = r.I32();
  h.ofs_tris = r.I32();
  h.ofs_frames = r.I32();
  h.ofs_glcmds = r.I32();
  h.ofs_end = r.I32();
}

void WriteHeader(brv::ByteWriter& w, const ModelHeader& h) {
  for (int32_t v : {h.ident, h.version, h.skinwidth, h.skinheight, h.framesize, h.num_skins, h.num_xyz, h.num_st,
                    h.num_tris, h.num_glcmds, h.num_frames, h.ofs_skins, h.ofs_st, h.ofs_tris, h.ofs_frames,
                    h.ofs_glcmds, h.ofs_end})
    w.I32(v);
}

// Why the sections a header announces cannot be read from the file; nothing
// when they all lie inside it. Sections are found at their header offsets; a
// section of no records needs no valid offset.
std::optional<std::string> CheckLayout(const brv::ByteReader& r, const ModelHeader& h) {
  if (h.num_skins < 0 || h.num_xyz < 0 || h.num_st < 0 || h.num_tris < 0 || h.num_frames < 0)
    return "a negative count";
  if (h.skinwidth < 0 || h.skinheight < 0) return "a negative skin size";
  // The skins are made from the header's size, not read from the file, so
  // their size and number are bounded here (also without skins, since the
  // skin editor sizes new skins by it).
  const int64_t skinBytes = int64_t{h.skinwidth} * h.skinheight;
  if (skinBytes > brv::kMaxSkinBytes || skinBytes * h.num_skins > brv::kMaxSkinBytes) return "skins too large";
  if (h.num_xyz > kMaxIndexedVerts) return "too many vertices";
  if (h.num_st > kMaxIndexedVerts) return "too many skin vertices";
  if (h.num_skins > 0 && !r.FitsAt(h.ofs_skins, h.num_skins, kSkinNameBytes)) return "skin names outside the file";
  if (h.num_st > 0 && !r.FitsAt(h.ofs_st, h.num_st, 4)) return "skin vertices outside the file";
  if (h.num_tris > 0 && !r.FitsAt(h.ofs_tris, h.num_tris, 12)) return "triangles outside the file";
  if (h.num_frames > 0) {
    if (int64_t{h.framesize} < kFrameHeaderBytes + int64_t{4} * h.num_xyz) return "frames smaller than their vertices";
    if (!r.FitsAt(h.ofs_frames, h.num_frames, h.framesize)) return "frames outside the file";
  }
  return std::nullopt;
}

// A frame's vertices are decoded sixteen at a time: their 64 packed bytes give
// the 576 bytes of their records, nine vectors of sixteen words, each word a
// position (packed byte times scale plus translate) or a word of a new
// vertex. Built whole in registers and stored as full vectors, the records
// cost a frame a few hundred stores instead of several per vertex.
using PackedBlock = uint8_t __attribute__((vector_size(64)));
using LaneInts = int32_t __attribute__((vector_size(64)));
using LaneFloats = float __attribute__((vector_size(64)));
using LaneWords = uint32_t __attribute__((vector_size(64)));
using AxisFloats = float __attribute__((vector_size(16)));

constexpr int kBlockVerts = 16;
constexpr int kRecordWords = sizeof(ModelVertex) / 4;
constexpr int kBlockVectors = kRecordWords;  // 16 records of 9 words: 9 vectors of 16
static_assert(sizeof(ModelVertex) == 4 * kRecordWords && kBlockVerts * 4 == sizeof(PackedBlock));
static_assert(offsetof(ModelVertex, x) == 0 && offsetof(ModelVertex, y) == 4 && offsetof(ModelVertex, z) == 8);

// Word w of a block: the axis of its position (3: not a position) and the
// packed byte it is decoded from.
constexpr int WordAxis(int w) { return w % kRecordWords < 3 ? w % kRecordWords : 3; }
constexpr int WordByte(int w) { return WordAxis(w) < 3 ? 4 * (w / kRecordWords) + WordAxis(w) : 0; }

// The words of a block of new vertices. Their positions are 0.0f, all bits
// clear, so a decoded position ORs into them unchanged.
using BlockWords = std::array<uint32_t, kBlockVectors * 16>;
constexpr BlockWords MakeNewRecordWords() {
  const auto record = std::bit_cast<std::array<uint32_t, kRecordWords>>(brv::kNewVertex);
  BlockWords words{};
  for (size_t w = 0; w < words.size(); ++w) words[w] = record[w % kRecordWords];
  return words;
}
static_assert(std::bit_cast<std::array<uint32_t, 3>>(brv::kNewVertex.position) == std::array<uint32_t, 3>{});
alignas(64) constexpr BlockWords kNewRecordWords = MakeNewRecordWords();

// A frame's scale and translate for each word of a block; 0 for the words
// that are not positions, so that those decode to 0.0f.
struct BlockAxes {
  LaneFloats scale[kBlockVectors];
  LaneFloats translate[kBlockVectors];
};

template <int K, int... M>
void SpreadAxes(BlockAxes& axes, AxisFloats scale, AxisFloats translate, std::integer_sequence<int, M...>) {
  axes.scale[K] = __builtin_shufflevector(scale, scale, WordAxis(16 * K + M)...);
  axes.translate[K] = __builtin_shufflevector(translate, translate, WordAxis(16 * K + M)...);
}

template <int... K>
BlockAxes MakeBlockAxes(const float scale[3], const float translate[3], std::integer_sequence<int, K...>) {
  BlockAxes axes;
  const AxisFloats s = {scale[0], scale[1], scale[2], 0.0f}, t = {translate[0], translate[1], translate[2], 0.0f};
  (SpreadAxes<K>(axes, s, t, std::make_integer_sequence<int, 16>()), ...);
  return axes;
}

template <int K, int... M>
void DecodeVector(const PackedBlock& packed, const BlockAxes& axes, uint8_t* out, std::integer_sequence<int, M...>) {
  // Each word's packed byte in its low byte, zeros above it: one byte shuffle.
  const PackedBlock spread =
      __builtin_shufflevector(packed, PackedBlock{}, (M % 4 ? 64 : WordByte(16 * K + M / 4))...);
  LaneInts values;
  std::memcpy(&values, &spread, sizeof values);
  const LaneFloats position = __builtin_convertvector(values, LaneFloats) * axes.scale[K] + axes.translate[K];
  LaneWords words, fill;
  std::memcpy(&words, &position, sizeof words);
  std::memcpy(&fill, kNewRecordWords.data() + 16 * K, sizeof fill);
  words |= fill;
  std::memcpy(out + sizeof(LaneWords) * K, &words, sizeof words);
}

// The 576 record bytes of sixteen vertices from their 64 packed bytes.
template <int... K>
void DecodeBlock(const PackedBlock& packed, const BlockAxes& axes, uint8_t* out, std::integer_sequence<int, K...>) {
  (DecodeVector<K>(packed, axes, out, std::make_integer_sequence<int, 64>()), ...);
}

// Frame vertices as new vertices at the decoded positions. Every byte of the
// count records at verts is written (MakeFrame leaves them unset); packed
// holds 4 * count bytes.
void DecodeFrameVertices(const uint8_t* packed, int count, const float scale[3], const float translate[3],
                         ModelVertex* verts) {
  constexpr auto kVectors = std::make_integer_sequence<int, kBlockVectors>();
  const BlockAxes axes = MakeBlockAxes(scale, translate, kVectors);
  uint8_t* out = reinterpret_cast<uint8_t*>(verts);
  constexpr size_t kBlockBytes = sizeof(ModelVertex) * kBlockVerts;
  const int whole = count / kBlockVerts;
  for (int b = 0; b < whole; ++b) {
    PackedBlock block;
    std::memcpy(&block, packed + sizeof block * b, sizeof block);
    DecodeBlock(block, axes, out + kBlockBytes * b, kVectors);
  }
  // The last few through a block of their own.
  if (const int rest = count - whole * kBlockVerts; rest > 0) {
    PackedBlock block{};
    std::memcpy(&block, packed + sizeof block * whole, 4 * static_cast<size_t>(rest));
    alignas(64) uint8_t records[kBlockBytes];
    DecodeBlock(block, axes, records, kVectors);
    std::memcpy(out + kBlockBytes * whole, records, sizeof(ModelVertex) * static_cast<size_t>(rest));
  }
}

enum class SkinLoad { kLoaded, kMissing, kOtherSize };

// Loads skin image `name`, as the host finds it for the model file, into
// dest, which holds width x height pixels, rows from the top.
SkinLoad LoadSkinImage(const std::string& modelPath, const std::string& name, int32_t width, int32_t height,
                       uint8_t* dest) {
  std::optional<std::string> file = brv::CurrentHost().FindSkin(modelPath, name);
  if (!file) return SkinLoad::kMissing;
  TDIBitmap8 image;
  if (!image.LoadPCX(*file)) return SkinLoad::kMissing;
  if (image.width != width || image.rows != height) return SkinLoad::kOtherSize;
  for (int32_t row = 0; row < height; ++row)
    std::memcpy(dest + static_cast<size_t>(row) * width, image.bits + static_cast<size_t>(row) * image.stride,
                static_cast<size_t>(width));
  return SkinLoad::kLoaded;
}

// Whether `path` begins with `folder`, names compared as the game compares
// them: case ignored, a backslash the same as a slash.
bool StartsWithFolder(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() <= folder.size()) return false;
  auto fold = [](char c) {
    if (c == '\\') return '/';
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (size_t i = 0; i < folder.size(); ++i)
    if (fold(path[i]) != fold(folder[i])) return false;
  return true;
}

// The skin name stored for a chosen skin file: its path relative to the game
// folder when it lies there, else the chosen path itself, as much as fits.
void SetSkinNameFromPath(char* dest, const std::string& chosen, const std::string& basePath) {
  std::string name = chosen;
  if (StartsWithFolder(chosen, basePath)) name = chosen.substr(basePath.size());
  std::memset(dest, 0, kSkinNameBytes);
  std::memcpy(dest, name.data(), std::min<size_t>(name.size(), kSkinNameBytes - 1));
}

// The stored form of a skin name: lower case, forward slashes, zero after the
// first terminator.
void NormaliseSkinName(const char* src, char* dest) {
  bool ended = false;
  for (int i = 0; i < kSkinNameBytes; ++i) {
    char c = ended ? '\0' : src[i];
    if (c == '\0') ended = true;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c == '\\') c = '/';
    dest[i] = c;
  }
  dest[kSkinNameBytes - 1] = '\0';
}

// Loads every skin of a model just read from the file at modelPath; the
// missing ones stay blank and are named together, one line each, not in a box
// each.
void LoadSkins(TCompleteModel& m, const std::string& modelPath) {
  const ModelHeader& h = m.header;
  std::string basePath = brv::CurrentHost().BasePath();
  std::string missing;
  for (int i = 0; i < h.num_skins; ++i) {
    std::string name = m.skin_names[i];
    if (LoadSkinImage(modelPath, name, h.skinwidth, h.skinheight, m.skins[i]) != SkinLoad::kMissing) continue;
    if (!missing.empty()) missing += '\n';
    missing += "Could not load the PCX file: " + basePath + name + ".  Using blank skin.";
  }
  if (!missing.empty()) brv::Message(missing, "Message", brv::MB_OK);
}

}  // namespace

int TCompleteModel::LoadMD2(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = brv::ReadFileBytes(path);
  if (!bytes) return brv::LoadMD2Bytes(*this, nullptr, 0, path);
  return brv::LoadMD2Bytes(*this, bytes->data(), bytes->size(), path);
}

int brv::LoadMD2Bytes(TCompleteModel& model, const uint8_t* data, size_t size, const std::string& path) {
  ByteReader r(data, size);
  auto temp = std::make_unique<TCompleteModel>();
  ModelHeader& h = temp->header;
  ReadHeader(r, h);
  if (r.Failed() || h.ident != kIdentIDP2 || h.version != kVersionMD2) {
    Message("Error, not an MD2 File", "Error", MB_OK);
    return 0;
  }
  if (h.num_skins > kMaxSkins) {
    Message("Too Many Skins to load. File Open aborted.", "Error", MB_OK);
    return 0;
  }
  if (h.num_frames > kMaxFrames) {
    Message("Too Many Frames to load. File Open aborted.", "Error", MB_OK);
    return 0;
  }
  if (auto why = CheckLayout(r, h)) {
    ReportDamagedFile("MD2", *why);
    return 0;
  }
  temp->AllocateAllButFrames();

  // A section without records may have any offset: only those with records move the reader.
  if (h.num_skins > 0) r.Seek(h.ofs_skins);
  for (int i = 0; i < h.num_skins; ++i) r.FixedName(temp->skin_names[i], kSkinNameBytes);

  if (h.num_st > 0) r.Seek(h.ofs_st);
  for (int i = 0; i < h.num_st; ++i) {
    SkinVertex& sv = temp->skin_verts[i];
    sv.s = brv::SkinCoordinateInRange(static_cast<float>(r.I16()), h.skinwidth);
    sv.t = brv::SkinCoordinateInRange(static_cast<float>(r.I16()), h.skinheight);
    sv.selected = 0;
  }

  if (h.num_tris > 0) r.Seek(h.ofs_tris);
  for (int i = 0; i < h.num_tris; ++i) {
    ModelTriangle& t = temp->tris[i];
    for (int c = 0; c < 3; ++c) t.v[c] = r.I16();
    for (int c = 0; c < 3; ++c) t.st[c] = r.I16();
    for (int c = 0; c < 3; ++c) {
      if (t.v[c] < 0 || t.v[c] >= h.num_xyz) {
        ReportDamagedFile("MD2", "triangle " + std::to_string(i) + " names a vertex outside the model");
        return 0;
      }
      if (t.st[c] < 0 || t.st[c] >= h.num_st) {
        ReportDamagedFile("MD2", "triangle " + std::to_string(i) + " names a skin vertex outside the model");
        return 0;
      }
    }
    t.selected = 0;
    t.visible = 1;
    t.skin_selected = 0;
  }

  // CheckLayout found every frame inside the data, at least as large as its
  // vertices: they are decoded straight from it (floats as they lie: the file
  // is little-endian, as this machine is).
  static_assert(std::endian::native == std::endian::little);
  for (int f = 0; f < h.num_frames; ++f) {
    const uint8_t* frame = data + h.ofs_frames + static_cast<size_t>(f) * static_cast<size_t>(h.framesize);
    float scale[3], translate[3];
    std::memcpy(scale, frame, sizeof scale);
    std::memcpy(translate, frame + 12, sizeof translate);
    std::memcpy(temp->frame_names[f].name, frame + 24, kFrameNameLength);
    temp->frame_names[f].name[kFrameNameLength - 1] = '\0';
    // The normal bytes are not read: the writer picks every normal afresh, so
    // an index beyond the table, as some tools write, does no harm.
    const uint8_t* packed = frame + kFrameHeaderBytes;
    DecodeFrameVertices(packed, h.num_xyz, scale, translate, temp->MakeFrame(f));
  }
  if (r.Failed()) {  // cannot happen after CheckLayout; kept so a slip can never pass
    ReportDamagedFile("MD2", "the file is shorter than its header announces");
    return 0;
  }

  // The skins come last, so that a refused file shows no skin messages.
  LoadSkins(*temp, path);
  model.MoveFrom(*temp);
  return 1;
}

int TCompleteModel::SaveMD2(const std::string& path, brv::ProgressSink* progress, brv::CaptionSink* caption) {
  return brv::SaveMD2To(*this, brv::FileSink(path), progress, caption);
}

int brv::SaveMD2To(TCompleteModel& m, const ByteSink& write, ProgressSink* progress, CaptionSink* caption) {
  m.BuildGLCommands();
  m.header.num_glcmds = m.glcmd_count;
  if (m.header.num_skins > kMaxSkins) {
    Message("Warning: Too Many Skins to Save. File Save aborted.", "Error", MB_OK);
    return 0;
  }
  if (m.header.num_frames > kMaxFrames) {
    Message("Warning: Too Many Frames to Save. File Save aborted.", "Error", MB_OK);
    return 0;
  }
  if (m.header.num_frames > kQuake2Frames)
    Message("Warning: Too Many Frames for Quake 2 to Handle.", "Error", MB_OK);

  std::string basePath = CurrentHost().BasePath();
  for (int i = 0; i < m.header.num_skins; ++i) {
    FileDialogRequest request;
    request.save = false;
    request.filter = "PCX Files (*.PCX)|*.PCX";
    request.initialDir = basePath;
    request.defaultExt = "PCX";
    std::optional<std::string> chosen = CurrentHost().FileDialog(request);
    if (!chosen) return 0;
    SetSkinNameFromPath(m.skin_names[i], *chosen, basePath);
  }

  const int32_t numXyz = m.header.num_xyz > 0 ? m.header.num_xyz : 0;
  const int32_t numSt = m.header.num_st > 0 ? m.header.num_st : 0;
  const int32_t numTris = m.header.num_tris > 0 ? m.header.num_tris : 0;
  const int32_t numFrames = m.header.num_frames > 0 ? m.header.num_frames : 0;
  const int32_t numSkins = m.header.num_skins > 0 ? m.header.num_skins : 0;

  ModelHeader out = m.header;
  int64_t frameSize = kFrameHeaderBytes + int64_t{4} * numXyz;
  int64_t ofsSt = kHeaderBytes + int64_t{kSkinNameBytes} * numSkins;
  int64_t ofsTris = ofsSt + int64_t{4} * numSt;
  int64_t ofsFrames = ofsTris + int64_t{12} * numTris;
  int64_t ofsGl = ofsFrames + frameSize * numFrames;
  int64_t ofsEnd = ofsGl + int64_t{4} * m.glcmd_count;
  if (ofsEnd > INT32_MAX) {
    Message("Warning: The Model is too large for an MD2 File. File Save aborted.", "Error", MB_OK);
    return 0;
  }
  out.framesize = static_cast<int32_t>(frameSize);
  out.ofs_skins = kHeaderBytes;
  out.ofs_st = static_cast<int32_t>(ofsSt);
  out.ofs_tris = static_cast<int32_t>(ofsTris);
  out.ofs_frames = static_cast<int32_t>(ofsFrames);
  out.ofs_glcmds = static_cast<int32_t>(ofsGl);
  out.ofs_end = static_cast<int32_t>(ofsEnd);
  out.ident = kIdentIDP2;
  out.version = kVersionMD2;

  ByteWriter w;
  w.Buffer().reserve(static_cast<size_t>(ofsEnd));
  WriteHeader(w, out);
  std::vector<std::array<char, kSkinNameBytes>> names(static_cast<size_t>(numSkins));
  for (int i = 0; i < numSkins; ++i) {
    NormaliseSkinName(m.skin_names[i], names[i].data());
    w.Bytes(names[i].data(), kSkinNameBytes);
  }
  std::vector<SkinVertex> clamped(m.skin_verts, m.skin_verts + numSt);
  for (SkinVertex& sv : clamped) {
    sv.s = SkinCoordinateInRange(sv.s, m.header.skinwidth);
    sv.t = SkinCoordinateInRange(sv.t, m.header.skinheight);
    w.I16(TruncateToInt16(sv.s));
    w.I16(TruncateToInt16(sv.t));
  }
  for (int i = 0; i < numTris; ++i) {
    for (int c = 0; c < 3; ++c) w.I16(m.tris[i].v[c]);
    for (int c = 0; c < 3; ++c) w.I16(m.tris[i].st[c]);
  }
  for (int f = 0; f < numFrames; ++f) {
    if (caption) caption->SetCaption(m.frame_names[f].name);
    if (progress) progress->SetPosition(static_cast<int>(int64_t{f} * 100 / numFrames));
    const ModelVertex* verts = m.frames[f];
    float lo[3] = {100000.0f, 100000.0f, 100000.0f};
    float hi[3] = {-100000.0f, -100000.0f, -100000.0f};
    for (int i = 0; i < numXyz; ++i) {
      const float c[3] = {verts[i].x, verts[i].y, verts[i].z};
      for (int a = 0; a < 3; ++a) {
        if (!std::isfinite(c[a])) continue;  // packs to the minimum; it must not spoil the range
        if (c[a] < lo[a]) lo[a] = c[a];
        if (c[a] > hi[a]) hi[a] = c[a];
      }
    }
    std::vector<uint8_t> normals = ChooseNormalIndices(verts, numXyz, m.tris, numTris);
    float scale[3];
    for (int a = 0; a < 3; ++a) {
      scale[a] = (hi[a] - lo[a]) / 255.0f;
      if (scale[a] == 0.0f) scale[a] = 1.0f;
    }
    for (float s : scale) w.F32(s);
    for (float t : lo) w.F32(t);
    char name[sizeof(m.frame_names[f].name)];
    std::memcpy(name, m.frame_names[f].name, sizeof(name));
    name[sizeof(name) - 1] = '\0';
    w.Bytes(name, sizeof(name));
    for (int i = 0; i < numXyz; ++i) {
      w.U8(PackCoordinate(verts[i].x, lo[0], scale[0]));
      w.U8(PackCoordinate(verts[i].y, lo[1], scale[1]));
      w.U8(PackCoordinate(verts[i].z, lo[2], scale[2]));
      w.U8(normals[static_cast<size_t>(i)]);
    }
  }
  for (int i = 0; i < m.glcmd_count; ++i) w.I32(m.glcmds[i]);

  if (!write(w.Buffer())) return 0;
  m.header = out;
  for (int i = 0; i < numSkins; ++i) std::memcpy(m.skin_names[i], names[i].data(), kSkinNameBytes);
  std::copy(clamped.begin(), clamped.end(), m.skin_verts);
  return 1;
}
