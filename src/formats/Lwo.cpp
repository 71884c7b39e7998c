#include "formats/Lwo.h"

#include <cmath>
#include <cstring>

#include "model/ByteIO.h"
#include "model/Files.h"

namespace brv {

namespace {

bool IdIs(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

// Points: x, y, z as big-endian floats, 12 bytes each.
bool ReadPoints(ByteReader& r, size_t length, TLoadVertFace& out, std::string& error) {
  for (size_t i = 0; i < length / 12; ++i) {
    ModelVertex v = ModelVertex::New();
    v.x = r.F32BE();
    v.y = r.F32BE();
    v.z = r.F32BE();
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      error = kTextBadNumber;
      return false;
    }
    out.verts.push_back(v);
  }
  return true;
}

// Polygons: a corner count, the point indices, a surface number. A negative
// surface number is followed by the count of its detail polygons, which come
// next and are read like any other polygon.
bool ReadPolygons(ByteReader& r, size_t length, TLoadVertFace& out, std::string& error) {
  const size_t end = r.Pos() + length;
  uint16_t corner[4];
  while (end - r.Pos() >= 2) {
    const uint16_t k = r.U16BE();
    if (static_cast<uint64_t>(k) * 2 + 2 > end - r.Pos()) {
      error = kTextUnexpectedEnd;
      return false;
    }
    for (uint16_t i = 0; i < k; ++i) {
      const uint16_t p = r.U16BE();
      if (i < 4) corner[i] = p;
    }
    const int16_t surface = static_cast<int16_t>(r.U16BE());
    if (surface < 0 && end - r.Pos() >= 2) r.U16BE();  // detail polygon count
    if (k == 3) {
      out.faces.push_back({corner[2], corner[1], corner[0]});
    } else if (k == 4) {
      out.faces.push_back({corner[2], corner[1], corner[0]});
      out.faces.push_back({corner[3], corner[2], corner[0]});
    }
  }
  return true;
}

}  // namespace

std::string ImportLwoData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                          const std::string& frameName) {
  TLoadVertFace holder;
  ByteReader r(data, size);
  // Only an LWOB form is read; anything else imports no point and no polygon.
  if (size >= 12 && IdIs(data, "FORM") && IdIs(data + 8, "LWOB")) {
    r.Seek(12);
    // Sub-chunks to the end of the file; a few trailing bytes too short for a
    // chunk head end the walk.
    while (r.Remaining() >= 8) {
      const uint8_t* id = data + r.Pos();
      r.Skip(4);
      const uint32_t length = r.U32BE();
      if (length > r.Remaining()) return kTextUnexpectedEnd;
      const size_t next = r.Pos() + length;
      std::string error;
      if (IdIs(id, "PNTS") && !ReadPoints(r, length, holder, error)) return error;
      if (IdIs(id, "POLS") && !ReadPolygons(r, length, holder, error)) return error;
      r.Seek(static_cast<int64_t>(next));
    }
  }
  return ImportText(ApplyImportedMesh(model, holder, mode, frameName, 0, ImportStyle::KeepDisplay), kTextLwoTrisDiffer,
                    kTextLwoVertsDiffer);
}

}  // namespace brv

void ImportLWO(std::string& result, TCompleteModel& model, const std::string& path, ImportMode mode) {
  auto bytes = brv::ReadFileBytes(path);
  if (!bytes) {
    // Nothing could be read: a failure, not an empty success.
    result = brv::CouldNotOpenText(path);
    return;
  }
  result = brv::ImportLwoData(model, bytes->data(), bytes->size(), mode, brv::FrameNameFromPath(path));
}
