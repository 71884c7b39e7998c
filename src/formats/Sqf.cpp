// SQF meshes: "SQF", vertex and triangle counts, positions, corner indices.
#include <cmath>

#include "formats/MeshImport.h"
#include "formats/Sqf.h"
#include "model/ByteIO.h"
#include "model/Files.h"

namespace brv {

int ImportSqfData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                  const std::string& frameName, int32_t currentFrame) {
  ByteReader r(data, size);
  // The size is tested first, so the three signature bytes are read only if they exist.
  if (size < 3 || data[0] != 'S' || data[1] != 'Q' || data[2] != 'F') return kImportCannotOpen;
  r.Skip(3);
  const int32_t n = r.I32(), m = r.I32();
  if (r.Failed() || n < 0 || m < 0) return kImportMissingData;
  if (n > kMaxIndexedVerts) return kImportTooLarge;
  // Both counts are held against the bytes present before memory is reserved for them: 12 per
  // vertex, 6 per face. With 10 vertices the faces start at 11 + 120 = 131. The product is taken
  // in 64 bits so that it cannot overflow.
  if (!r.Fits(n, 12) || !r.FitsAt(static_cast<int64_t>(r.Pos()) + 12 * static_cast<int64_t>(n), m, 6))
    return kImportMissingData;

  ImportedMesh mesh;
  mesh.faceSelected = 1;  // the imported part arrives selected
  mesh.verts.resize(static_cast<size_t>(n), ModelVertex::New());
  for (ModelVertex& v : mesh.verts) {
    const float x = r.F32(), y = r.F32(), z = r.F32();
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return kImportMissingData;
    // A quarter turn about z.
    v.x = -y;
    // The point (1, 2, 3) becomes (-2, 1, 3).
    v.y = x;
    v.z = z;
    v.selected = 1;
  }
  mesh.faces.resize(static_cast<size_t>(m));
  // Corners are not checked here; ApplyImportedMesh refuses a negative or too large one before the
  // model changes.
  for (auto& f : mesh.faces)
    for (int32_t& i : f) i = r.I16();  // the file's corner order

  return ImportCode(ApplyImportedMesh(model, mesh, mode, frameName, currentFrame, ImportStyle::FromCurrentFrame));
}

}  // namespace brv

int TCompleteModel::ImportSQF(const std::string& path, ImportMode mode, int32_t currentFrame) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) return brv::kImportCannotOpen;
  return brv::ImportSqfData(*this, bytes->data(), bytes->size(), mode, brv::FrameNameFromPath(path), currentFrame);
}
