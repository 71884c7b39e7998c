#pragma once
// The vertex normals that MD2 and MDL frames store as one byte per vertex.
#include <cstdint>
#include <vector>

struct ModelVertex;
struct ModelTriangle;

constexpr int kVertexNormalCount = 162;
extern const float VertexNormalTable[kVertexNormalCount][3];

namespace brv {

// The normal index of every vertex of one frame. Each triangle's face normal is
// (p1 - p0) x (p2 - p1), normalised; a vertex takes the normalised sum of the
// face normals of the triangles that use it and the table entry with the
// smallest dot product with that sum. The games wind their triangles so that
// this sum points into the model: the entry facing most away from it is the
// outward normal, and it reproduces the indices stored in real files.
// A vertex used by no triangle, or only by degenerate ones, gets index 0.
// Triangles naming a vertex outside the frame are skipped.
std::vector<uint8_t> ChooseNormalIndices(const ModelVertex* frame, int vertexCount, const ModelTriangle* tris,
                                         int triCount);

}  // namespace brv
