/*
 * Adds a mesh taken from an imported file to a model, either appended to every frame or stored as
 * one new frame. ApplyImportedMesh checks the face indices and then calls one of two builders,
 * which collect their new arrays in smart pointers before they free and replace the model's own.
 * The outcome travels back as an ApplyResult, which ImportCode turns into a number and ImportText
 * into a message, so importers with either kind of answer share one path.
 */
#include "formats/MeshImport.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace brv {

const char* const kTextNot3DS = "Not a 3DS file.";
const char* const kTextUnexpectedEnd = "Unexpected End of file.";
const char* const kTextTooManyVerts = "file exceed maximum number of vertices";
const char* const kTextTooManyTris = "file exceeds maximum number of triangles";
const char* const kTextWrongCounts = "Incorrect Number of vertices or Triangles";
const char* const kTextBadIndex = "A face uses a vertex that is not in the file.";
const char* const kTextBadNumber = "The file holds a vertex position that is not a number.";
const char* const kTextTooManyFrames = "The model already has the most frames it can hold.";
const char* const kTextLwoTrisDiffer = "Number of Triangles different in file";
const char* const kTextLwoVertsDiffer = "Numver of Vertices different in File";

std::string CouldNotOpenText(const std::string& path) { return "Could not open file " + path; }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string FrameNameFromPath(const std::string& path) {
  // Only '/' separates folders, and the last dot starts the extension: "maps/run.old.3ds" gives
  // "run.old", while ".3ds" gives an empty name.
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  if (name.size() > kFrameNameLength - 1) name.resize(kFrameNameLength - 1);
  return name;
}

namespace {

// A negative header count is taken as 0; converted directly, -1 would become the largest size_t.
size_t Count(int32_t n) { return n > 0 ? static_cast<size_t>(n) : 0; }

template <typename T>
std::unique_ptr<T[]> NewArray(size_t n) {
  // Zero elements give a null pointer; otherwise the parentheses value-initialise the elements
  // before the callers fill them.
  return n ? std::unique_ptr<T[]>(new T[n]()) : nullptr;
}

// Old vertices followed by the imported ones (positions and flags as given).
std::unique_ptr<ModelVertex[]> Grown(const ModelVertex* old, size_t oldCount, const std::vector<ModelVertex>& add) {
  std::unique_ptr<ModelVertex[]> a(ModelVertex::NewArray(oldCount + add.size()));
  if (oldCount && old) std::memcpy(static_cast<void*>(a.get()), old, oldCount * sizeof(ModelVertex));
  std::copy(add.begin(), add.end(), a.get() + oldCount);
  return a;
}

ApplyResult AppendToEveryFrame(TCompleteModel& m, const ImportedMesh& mesh, int32_t currentFrame, ImportStyle style) {
  const size_t oldVerts = Count(m.header.num_xyz), oldTris = Count(m.header.num_tris);
  const size_t frameCount = static_cast<size_t>(std::clamp<int32_t>(m.header.num_frames, 0, kMaxFrames));
  // Triangle corners are stored as int16_t, so the limit applies to old and new vertices together.
  if (oldVerts + mesh.verts.size() > static_cast<size_t>(kMaxIndexedVerts)) return ApplyResult::TooManyVerts;
  if (oldTris + mesh.faces.size() > static_cast<size_t>(INT32_MAX)) return ApplyResult::TooManyVerts;

  // Everything is built before the model is touched, so running out of
  // memory leaves it as it was.
  auto tris = NewArray<ModelTriangle>(oldTris + mesh.faces.size());
  if (oldTris) std::memcpy(static_cast<void*>(tris.get()), m.tris, oldTris * sizeof(ModelTriangle));
  for (size_t j = 0; j < mesh.faces.size(); ++j) {
    ModelTriangle& t = tris[oldTris + j];
    // Mesh corners count from 0, so they move up by the old vertices: corner 2 added to a model of
    // 100 vertices becomes 102. This relies on ApplyImportedMesh having checked the corners and on
    // the vertex limit above, which keeps the sum within int16_t.
    for (int c = 0; c < 3; ++c) t.v[c] = static_cast<int16_t>(oldVerts + static_cast<size_t>(mesh.faces[j][c]));
    t.selected = mesh.faceSelected;
  }

  // With KeepDisplay the frames receive the new vertices deselected, while the display further
  // down takes mesh.verts with the flags as given.
  std::vector<ModelVertex> frameAdd = mesh.verts;
  if (style == ImportStyle::KeepDisplay)
    for (ModelVertex& v : frameAdd) v.selected = 0;
  std::vector<std::unique_ptr<ModelVertex[]>> frames(frameCount);
  for (size_t f = 0; f < frameCount; ++f) frames[f] = Grown(m.frames[f], oldVerts, frameAdd);

  std::unique_ptr<ModelVertex[]> display;
  if (style == ImportStyle::FromCurrentFrame && frameCount > 0) {
    // An out-of-range frame moves to the nearest one: with 3 frames, 7 becomes 2 and -1 becomes 0.
    const size_t cf = static_cast<size_t>(std::clamp<int32_t>(currentFrame, 0, static_cast<int32_t>(frameCount) - 1));
    // This frame has already grown, so the count passed includes the new vertices and nothing more
    // is added.
    display = Grown(frames[cf].get(), oldVerts + mesh.verts.size(), {});
  } else {
    display = Grown(m.display, oldVerts, mesh.verts);
  }

  // Nothing can fail from here on.
  delete[] m.tris;
  // release() hands the array to the model, which from now on has to free it with delete[].
  m.tris = tris.release();
  for (size_t f = 0; f < frameCount; ++f) {
    delete[] m.frames[f];
    m.frames[f] = frames[f].release();
  }
  delete[] m.display;
  m.display = display.release();
  m.header.num_xyz = static_cast<int32_t>(oldVerts + mesh.verts.size());
  m.header.num_tris = static_cast<int32_t>(oldTris + mesh.faces.size());
  m.empty = 0;
  return ApplyResult::Ok;
}

ApplyResult AddAsNewFrame(TCompleteModel& m, const ImportedMesh& mesh, const std::string& frameName, ImportStyle style) {
  const int32_t frameCount = std::clamp<int32_t>(m.header.num_frames, 0, kMaxFrames);
  if (frameCount >= kMaxFrames) return ApplyResult::TooManyFrames;
  // A new frame shares the model's triangles, so the mesh must match it in both counts. Only the
  // number of faces is compared, not their corners, and the mesh's faces are not stored. If both
  // counts differ, the triangles are reported.
  if (mesh.faces.size() != Count(m.header.num_tris)) return ApplyResult::TrisDiffer;
  if (mesh.verts.size() != Count(m.header.num_xyz)) return ApplyResult::VertsDiffer;
  const size_t n = mesh.verts.size();

  std::unique_ptr<ModelVertex[]> frame;
  if (style == ImportStyle::KeepDisplay) {
    // The last frame, or the display if there is none, supplies every vertex field except position
    // and selection.
    const ModelVertex* like = frameCount > 0 ? m.frames[frameCount - 1] : m.display;
    frame = Grown(like, n, {});
    for (size_t i = 0; i < n; ++i) {
      frame[i].x = mesh.verts[i].x;
      frame[i].y = mesh.verts[i].y;
      frame[i].z = mesh.verts[i].z;
      frame[i].selected = 0;
    }
  } else {
    frame = Grown(nullptr, 0, mesh.verts);
  }
  auto names = NewArray<ModelFrameName>(static_cast<size_t>(frameCount) + 1);
  if (frameCount && m.frame_names)
    std::memcpy(static_cast<void*>(names.get()), m.frame_names, static_cast<size_t>(frameCount) * sizeof(ModelFrameName));
  // The copy stops one character short of the field, so the last byte stays as NewArray
  // initialised it.
  std::strncpy(names[frameCount].name, frameName.c_str(), kFrameNameLength - 1);

  delete[] m.frame_names;
  m.frame_names = names.release();
  m.frames[frameCount] = frame.release();
  m.header.num_frames = frameCount + 1;
  m.empty = 0;
  return ApplyResult::Ok;
}

}  // namespace

ApplyResult ApplyImportedMesh(TCompleteModel& model, const ImportedMesh& mesh, ImportMode mode,
                              const std::string& frameName, int32_t currentFrame, ImportStyle style) {
  const int64_t n = static_cast<int64_t>(mesh.verts.size());
  // The builders do not check corners again, so this has to come first. It applies to a new frame
  // as well, although that mode drops the faces.
  for (const auto& f : mesh.faces)
    for (int32_t i : f)
      if (i < 0 || i >= n) return ApplyResult::BadIndex;
  if (mode.mode == 1) return AddAsNewFrame(model, mesh, frameName, style);
  return AppendToEveryFrame(model, mesh, currentFrame, style);
}

int ImportCode(ApplyResult r) {
  switch (r) {
    case ApplyResult::Ok: return kImportOk;
    case ApplyResult::BadIndex: return kImportBadIndex;
    case ApplyResult::TooManyVerts:
    case ApplyResult::TooManyFrames: return kImportTooLarge;
    case ApplyResult::TrisDiffer:
    case ApplyResult::VertsDiffer: return kImportCountsDiffer;
  }
  return kImportMissingData;
}

// The two mismatch texts are turned into a std::string, so neither may be null when its case
// occurs.
std::string ImportText(ApplyResult r, const char* trisDiffer, const char* vertsDiffer) {
  switch (r) {
    case ApplyResult::Ok: return {};
    case ApplyResult::BadIndex: return kTextBadIndex;
    case ApplyResult::TooManyVerts: return kTextTooManyVerts;
    case ApplyResult::TooManyFrames: return kTextTooManyFrames;
    case ApplyResult::TrisDiffer: return trisDiffer;
    case ApplyResult::VertsDiffer: return vertsDiffer;
  }
  return kTextUnexpectedEnd;
}

}  // namespace brv
