/*
 * Builds 3DS, LWOB, ASC and SQF files in memory from plain vertex and face lists, so that a test
 * can state its mesh in the call and damage single bytes afterwards. The 3DS helpers nest from the
 * inside out: vertex and face lists are joined with Cat, wrapped by Object3DS and then by File3DS,
 * each layer taking its length from the finished body. Indices are not checked against the
 * vertices, so a bad one goes into the file as given.
 */
#pragma once
// Files and hand-made chunk files for the mesh import and export tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FileFixtures.h"
#include "model/ByteIO.h"
#include "model/Model.h"

namespace brv::test {

// A file that cannot be read records a test failure in ReadAll and yields an empty string.
inline std::string ReadText(const std::string& path) {
  const auto bytes = ReadAll(path);
  return std::string(bytes.begin(), bytes.end());
}

// Joins the parts in order with nothing between them, the way sibling chunks lie in a 3DS file.
inline std::vector<uint8_t> Cat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A 3DS chunk: id, the whole length, then body (data and sub-chunks).
inline std::vector<uint8_t> Chunk3DS(uint16_t id, const std::vector<uint8_t>& body) {
  ByteWriter w;
  w.U16(id);
  // The length counts the 6 header bytes too, 2 for the id and 4 for itself, so an empty body
  // gives 6.
  w.U32(uint32_t(6 + body.size()));
  w.Bytes(body.data(), body.size());
  return w.Buffer();
}
inline std::vector<uint8_t> VertexList3DS(const std::vector<std::array<float, 3>>& verts) {
  ByteWriter w;
  w.U16(uint16_t(verts.size()));
  for (const auto& v : verts)
    for (float c : v) w.F32(c);
  return Chunk3DS(0x4110, w.Buffer());
}
inline std::vector<uint8_t> FaceList3DS(const std::vector<std::array<uint16_t, 3>>& faces) {
  ByteWriter w;
  w.U16(uint16_t(faces.size()));
  for (const auto& f : faces) {
    for (uint16_t c : f) w.U16(c);
    // A fourth word follows the three corners, so a face takes 8 bytes and two faces make a body
    // of 2 + 16 = 18.
    w.U16(7);
  }
  return Chunk3DS(0x4120, w.Buffer());
}
// A named object holding one tri-mesh made of the given sub-chunks.
inline std::vector<uint8_t> Object3DS(const std::string& name, const std::vector<uint8_t>& meshChunks) {
  std::vector<uint8_t> body(name.begin(), name.end());
  // The name ends with a zero byte and the mesh chunk follows directly, without padding.
  body.push_back(0);
  auto mesh = Chunk3DS(0x4100, meshChunks);
  body.insert(body.end(), mesh.begin(), mesh.end());
  return Chunk3DS(0x4000, body);
}
inline std::vector<uint8_t> File3DS(const std::vector<uint8_t>& objects) {
  return Chunk3DS(0x4D4D, Chunk3DS(0x3D3D, objects));
}

// A LightWave LWOB file of points and polygons (corner lists, surface 1).
inline std::vector<uint8_t> LwobFile(const std::vector<std::array<float, 3>>& points,
                                     const std::vector<std::vector<uint16_t>>& polygons) {
  ByteWriter pnts, pols;
  for (const auto& p : points)
    for (float c : p) pnts.F32BE(c);
  for (const auto& poly : polygons) {
    // Corner count, corners, surface: a quadrangle takes 2 + 8 + 2 = 12 bytes.
    pols.U16BE(uint16_t(poly.size()));
    for (uint16_t i : poly) pols.U16BE(i);
    pols.U16BE(1);
  }
  ByteWriter w;
  w.Bytes("FORM", 4);
  // Counts what follows this field: the form type, two chunk headers of 8 bytes and their data.
  // Eight points and no polygons give 4 + 8 + 96 + 8 + 0 = 116. Both chunks have even lengths, so
  // no IFF pad byte is needed.
  w.U32BE(uint32_t(4 + 8 + pnts.Size() + 8 + pols.Size()));
  w.Bytes("LWOB", 4);
  w.Bytes("PNTS", 4);
  w.U32BE(uint32_t(pnts.Size()));
  w.Bytes(pnts.Buffer().data(), pnts.Size());
  w.Bytes("POLS", 4);
  w.U32BE(uint32_t(pols.Size()));
  w.Bytes(pols.Buffer().data(), pols.Size());
  return w.Buffer();
}

// An ASC object as 3D Studio writes it.
inline std::string AscObject(const std::string& name, const std::vector<std::array<float, 3>>& v,
                      const std::vector<std::array<int, 3>>& f) {
  std::string s = "Named object: \"" + name + "\"\nTri-mesh, Vertices: " + std::to_string(v.size()) +
                  "     Faces: " + std::to_string(f.size()) + "\nVertex list:\n";
  for (size_t i = 0; i < v.size(); ++i)
    s += "Vertex " + std::to_string(i) + ":  X:" + std::to_string(v[i][0]) + "     Y:" + std::to_string(v[i][1]) +
         "     Z:" + std::to_string(v[i][2]) + "\n";
  s += "Face list:\n";
  for (size_t j = 0; j < f.size(); ++j)
    s += "Face " + std::to_string(j) + ":    A:" + std::to_string(f[j][0]) + " B:" + std::to_string(f[j][1]) +
         " C:" + std::to_string(f[j][2]) + " AB:1 BC:1 CA:1\nSmoothing:  1\n";
  return s;
}

// An SQF file; the counts may be given other than the data holds.
inline std::vector<uint8_t> SqfFile(const std::vector<std::array<float, 3>>& v, const std::vector<std::array<int16_t, 3>>& t,
                             std::optional<int32_t> n = {}, std::optional<int32_t> m = {}) {
  brv::ByteWriter w;
  w.Bytes("SQF", 3);
  // Without n and m the true counts are written. Three vertices and one triangle make 3 + 8 + 36 +
  // 6 = 53 bytes; a false count changes the header but not the data.
  w.I32(n.value_or(int32_t(v.size())));
  w.I32(m.value_or(int32_t(t.size())));
  for (const auto& p : v)
    for (float c : p) w.F32(c);
  for (const auto& f : t)
    for (int16_t i : f) w.I16(i);
  return w.Buffer();
}

}  // namespace brv::test
