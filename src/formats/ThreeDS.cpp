/*
 * Reads the meshes of a 3DS file into a model and writes one model frame as a 3DS file. On import,
 * Reader3DS walks the nested chunks and gathers all meshes into a single ImportedMesh, which
 * reaches the model only if the whole walk succeeds. On export, Build3DS writes the chunks through
 * ChunkWriter, whose Begin and End calls must nest as the chunks do. Both directions reverse the
 * corner order of the faces, so an exported model comes back with its own order.
 */
#include "formats/ThreeDS.h"

#include <cmath>
#include <cstring>

#include "formats/MeshImport.h"
#include "formats/Packing.h"
#include "model/ByteIO.h"
#include "model/Files.h"
#include "model/Host.h"

namespace brv {

namespace {

// The reader acts on the main, editor, named object, tri-mesh, vertex list and face list ids; the
// others are used for writing.
enum : uint16_t {
  kMain = 0x4D4D,
  kVersion = 0x0002,
  kEditor = 0x3D3D,
  kMeshVersion = 0x3D3E,
  kMasterScale = 0x0100,
  kNamedObject = 0x4000,
  kTriMesh = 0x4100,
  kVertexList = 0x4110,
  kFaceList = 0x4120,
  kSmoothing = 0x4150,
  kMeshMatrix = 0x4160,
  kKeyframer = 0xB000,
  kKfHeader = 0xB00A,
  kKfSegment = 0xB008,
  kKfCurrent = 0xB009,
  kKfNode = 0xB002,
  kKfNodeId = 0xB030,
  kKfNodeHeader = 0xB010,
  kKfPivot = 0xB013,
  kKfPosTrack = 0xB020,
  kKfRotTrack = 0xB021,
  kKfScaleTrack = 0xB022,
};

// A 2-byte id and a 4-byte length; the length counts these 6 bytes too.
constexpr size_t kChunkHead = 6;
// Containers nest four deep in a real file; deeper ones are passed over.
constexpr int kMaxDepth = 16;

// Walks the chunk tree. Every chunk must lie inside its parent, so each step
// moves forward by at least its 6-byte head and the walk always ends.
class Reader3DS {
 public:
  Reader3DS(const uint8_t* data, size_t size, ImportedMesh& mesh) : r_(data, size), mesh_(mesh) {}

  // Returns the first error, or an empty string on success. The reference points into the reader
  // and is valid only as long as the reader is.
  const std::string& Read() {
    if (r_.Size() < 2) {
      Fail(kTextUnexpectedEnd);
    } else if (const uint16_t first = static_cast<uint16_t>(r_.Data()[0] | (r_.Data()[1] << 8));
               first != kMain && first != kEditor) {
      Fail(kTextNot3DS);
    } else {
      Chunk(r_.Size(), 0, false);  // one chunk: whatever follows it is not read
    }
    return error_;
  }

 private:
  bool Fail(const char* text) {
    // The first error is kept, and the false result lets callers write "return Fail(...)" to stop
    // the walk at every level.
    if (error_.empty()) error_ = text;
    return false;
  }

  bool Children(size_t end, int depth, bool inMesh) {
    // Each successful chunk leaves the position at its own end, so the loop stops exactly at end.
    // A remainder of 1 to 5 bytes cannot hold a chunk head and fails as an unexpected end.
    while (r_.Pos() < end)
      if (!Chunk(end, depth, inMesh)) return false;
    return true;
  }

  bool Chunk(size_t parentEnd, int depth, bool inMesh) {
    const size_t start = r_.Pos();
    if (parentEnd - start < kChunkHead) return Fail(kTextUnexpectedEnd);
    const uint16_t id = r_.U16();
    const uint32_t length = r_.U32();
    // Comparing the length with the room left, instead of adding it to start first, avoids an
    // overflow from a huge length.
    if (length < kChunkHead || length > parentEnd - start) return Fail(kTextUnexpectedEnd);
    const size_t end = start + length;
    // Containers are not opened inside a mesh. Meshes therefore cannot nest, which TriMesh needs
    // for its vertex base to hold.
    const bool container = !inMesh && depth < kMaxDepth;
    bool ok = true;
    switch (id) {
      case kMain:
      case kEditor:
        if (container) ok = Children(end, depth + 1, false);
        break;
      case kNamedObject:
        if (container) {
          // The object's name ends with a zero byte that must lie inside this chunk; the child
          // chunks begin right after it.
          size_t p = r_.Pos();
          while (p < end && r_.Data()[p] != 0) ++p;
          if (p >= end) return Fail(kTextUnexpectedEnd);
          r_.Seek(static_cast<int64_t>(p + 1));
          ok = Children(end, depth + 1, false);
        }
        break;
      case kTriMesh:
        if (container) ok = TriMesh(end, depth);
        break;
      case kVertexList:
        if (inMesh) ok = VertexList(end);
        break;
      case kFaceList:
        if (inMesh) ok = FaceList(end);
        break;
      default:
        break;
    }
    if (!ok) return false;
    // Whatever a case has read, the next chunk starts at this one's end. This also skips unknown
    // ids and unread data such as the lists after the faces.
    r_.Seek(static_cast<int64_t>(end));
    return true;
  }

  // A mesh's faces index its own vertices: they are raised by the vertices
  // counted when the mesh starts, whatever the meshes before it held.
  bool TriMesh(size_t end, int depth) {
    // If earlier meshes hold 8 vertices, base is 8 and this mesh's corner 0 becomes 8. The faces
    // are raised after all children are read, so a face list may stand before its vertex list.
    const size_t base = mesh_.verts.size(), firstFace = mesh_.faces.size();
    if (!Children(end, depth + 1, true)) return false;
    const int64_t count = static_cast<int64_t>(mesh_.verts.size() - base);
    for (size_t j = firstFace; j < mesh_.faces.size(); ++j)
      for (int32_t& i : mesh_.faces[j]) {
        // Corners come from unsigned 16-bit values, so only the upper bound needs a test.
        if (i >= count) return Fail(kTextBadIndex);
        i += static_cast<int32_t>(base);
      }
    return true;
  }

  bool VertexList(size_t end) {
    if (end - r_.Pos() < 2) return Fail(kTextUnexpectedEnd);
    const uint16_t n = r_.U16();
    // The limit counts the vertices of all meshes so far, not just this list.
    if (mesh_.verts.size() + n > static_cast<size_t>(k3dsMaxVerts)) return Fail(kTextTooManyVerts);
    if (static_cast<uint64_t>(n) * 12 > end - r_.Pos()) return Fail(kTextUnexpectedEnd);
    for (uint16_t i = 0; i < n; ++i) {
      ModelVertex v = ModelVertex::New();
      v.x = r_.F32();
      v.y = r_.F32();
      v.z = r_.F32();
      if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return Fail(kTextBadNumber);
      mesh_.verts.push_back(v);
    }
    return true;
  }

  bool FaceList(size_t end) {
    if (end - r_.Pos() < 2) return Fail(kTextUnexpectedEnd);
    const uint16_t n = r_.U16();
    if (mesh_.faces.size() + n > static_cast<size_t>(k3dsMaxTris)) return Fail(kTextTooManyTris);
    // A face takes 8 bytes, three corners and the flags, so 100 faces need 800 bytes after the
    // count.
    if (static_cast<uint64_t>(n) * 8 > end - r_.Pos()) return Fail(kTextUnexpectedEnd);
    for (uint16_t j = 0; j < n; ++j) {
      const int32_t a = r_.U16(), b = r_.U16(), c = r_.U16();
      r_.U16();  // edge flags
      mesh_.faces.push_back({c, b, a});  // reversed
    }
    return true;  // the material and smoothing lists that follow are passed over
  }

  ByteReader r_;
  // May be left partly filled when reading fails, so it must not be used unless Read returned an
  // empty string.
  ImportedMesh& mesh_;
  std::string error_;
};

// Chunks whose length is filled in once their contents are written.
class ChunkWriter {
 public:
  void Begin(uint16_t id) {
    w.U16(id);
    // Remembers where the length field stands, 2 bytes after the chunk's start, so that End can
    // fill it in.
    open_.push_back(w.Size());
    w.U32(0);
  }
  void End() {
    // Closes the chunk opened last, and needs one to be open. For an empty chunk at 10 the field
    // is at 12 and the writer at 16, so the length is 16 - 10 = 6.
    const size_t at = open_.back();
    open_.pop_back();
    w.PatchU32(at, static_cast<uint32_t>(w.Size() - (at - 2)));
  }
  void Name(const std::string& s) {
    w.Bytes(s.data(), s.size());
    w.U8(0);
  }
  // Announces exactly one key, so the caller must follow it with the value of a single key.
  void TrackHead() {
    w.U16(0);
    w.U32(0);
    w.U32(0);
    w.U32(1);  // one key
    w.U32(0);  // at frame 0
    w.U16(0);
  }
  ByteWriter w;

 private:
  // Length positions of the chunks still open, the innermost last.
  std::vector<size_t> open_;
};

}  // namespace

std::string Import3DSData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                          const std::string& frameName, int32_t currentFrame) {
  ImportedMesh mesh;
  Reader3DS reader(data, size, mesh);
  if (const std::string& error = reader.Read(); !error.empty()) return error;
  return ImportText(ApplyImportedMesh(model, mesh, mode, frameName, currentFrame, ImportStyle::FromCurrentFrame));
}

std::vector<uint8_t> Build3DS(const TCompleteModel& model, int frame) {
  const ModelHeader& h = model.header;
  if (frame < 0 || frame >= std::min(h.num_frames, kMaxFrames) || !model.frames[frame]) return {};
  // Both counts are written as 16-bit values; a model that exceeds them yields an empty result
  // instead of a file.
  if (h.num_xyz < 0 || h.num_xyz > 0xFFFF || h.num_tris < 0 || h.num_tris > 0xFFFF) return {};
  // The name may fill its field without a closing zero, so the search for its end is bounded.
  const std::string name(model.frame_names[frame].name, strnlen(model.frame_names[frame].name, kFrameNameLength));
  const ModelVertex* v = model.frames[frame];
  ChunkWriter c;
  ByteWriter& w = c.w;
  c.Begin(kMain);
  c.Begin(kVersion);
  w.U32(3);
  c.End();
  c.Begin(kEditor);
  c.Begin(kMeshVersion);
  w.U32(3);
  c.End();
  c.Begin(kMasterScale);
  w.F32(0.0625f);
  c.End();
  c.Begin(kNamedObject);
  c.Name(name);
  c.Begin(kTriMesh);
  c.Begin(kVertexList);
  w.U16(static_cast<uint16_t>(h.num_xyz));
  for (int32_t i = 0; i < h.num_xyz; ++i) {
    w.F32(v[i].x);
    w.F32(v[i].y);
    w.F32(v[i].z);
  }
  c.End();
  c.Begin(kMeshMatrix);
  for (float f : {0.0625f, 0.f, 0.f, 0.f, 0.0625f, 0.f, 0.f, 0.f, 0.0625f, 0.f, 0.f, 0.f}) w.F32(f);
  c.End();
  c.Begin(kFaceList);
  w.U16(static_cast<uint16_t>(h.num_tris));
  for (int32_t j = 0; j < h.num_tris; ++j) {
    const ModelTriangle& t = model.tris[j];
    w.U16(static_cast<uint16_t>(t.v[2]));
    w.U16(static_cast<uint16_t>(t.v[1]));
    w.U16(static_cast<uint16_t>(t.v[0]));
    w.U16(7);
  }
  // Smoothing belongs inside the face list, so it is written before that list is closed. It has
  // one 32-bit entry per face and no count of its own.
  c.Begin(kSmoothing);
  for (int32_t j = 0; j < h.num_tris; ++j) w.U32(1);
  c.End();
  c.End();  // face list
  c.End();  // tri-mesh
  c.End();  // named object
  c.End();  // editor
  c.Begin(kKeyframer);
  c.Begin(kKfHeader);
  w.U16(5);
  c.Name("VADAROZU");
  w.U32(10);
  c.End();
  c.Begin(kKfSegment);
  w.U32(0);
  w.U32(10);
  c.End();
  c.Begin(kKfCurrent);
  w.U32(0);
  c.End();
  c.Begin(kKfNode);
  c.Begin(kKfNodeId);
  w.U16(0);
  c.End();
  c.Begin(kKfNodeHeader);
  // The node repeats the object's name, which is how the keyframer refers to that object.
  c.Name(name);
  w.U16(0);
  w.U16(0);
  w.U16(0xFFFF);  // no parent
  c.End();
  c.Begin(kKfPivot);
  for (int i = 0; i < 3; ++i) w.F32(0.f);
  c.End();
  c.Begin(kKfPosTrack);
  c.TrackHead();
  for (int i = 0; i < 3; ++i) w.F32(0.f);
  c.End();
  c.Begin(kKfRotTrack);
  c.TrackHead();
  for (int i = 0; i < 4; ++i) w.F32(0.f);
  c.End();
  c.Begin(kKfScaleTrack);
  c.TrackHead();
  for (int i = 0; i < 3; ++i) w.F32(1.f);
  c.End();
  c.End();  // node
  c.End();  // keyframer
  c.End();  // main
  // Buffer() belongs to the local writer, so its bytes are moved out rather than copied.
  return std::move(w.Buffer());
}

}  // namespace brv

void Import3DS(std::string& result, TCompleteModel& model, const std::string& path, ImportMode mode,
               int32_t currentFrame) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) {
    result = brv::CouldNotOpenText(path);
    return;
  }
  result = brv::Import3DSData(model, bytes->data(), bytes->size(), mode, brv::FrameNameFromPath(path), currentFrame);
}

int Export3DS(const TCompleteModel& model, const std::string& path, int frame) {
  const ModelHeader& h = model.header;
  // A frame that does not exist ends the export without a message; exceeded limits and a failed
  // write are reported to the user.
  if (frame < 0 || frame >= std::min(h.num_frames, kMaxFrames) || !model.frames[frame]) return -1;
  if (h.num_xyz > 0xFFFF || h.num_tris > 0xFFFF) {
    brv::Message("The model has too many vertices or triangles for a 3DS file.", "Error", brv::MB_OK);
    return -1;
  }
  if (!brv::WriteFileAtomic(path, brv::Build3DS(model, frame))) {
    brv::ReportWriteFailure(path);
    return -1;
  }
  return 0;
}
