#pragma once
// Binary 3D Studio files: the meshes of a file imported into a model, and one
// frame of a model written as a file with one mesh object.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Model.h"

// Adds the vertex and face lists of every mesh in the file by mode (0 append
// to every frame, 1 new frame named after the file; mode 0 sets the display
// from frame currentFrame). result is empty on success, else the reason; on
// failure the model is unchanged.
void Import3DS(std::string& result, TCompleteModel& model, const std::string& path, ImportMode mode,
               int32_t currentFrame);
// Writes frame `frame` as a 3DS file: 0 written, -1 not (a failed write is reported
// and leaves any old file).
int Export3DS(const TCompleteModel& model, const std::string& path, int frame);

namespace brv {

// The most vertices and triangles one 3DS import takes, over all its meshes.
constexpr int k3dsMaxVerts = 2048;
constexpr int k3dsMaxTris = 4096;

// Import3DS on bytes already read.
std::string Import3DSData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                          const std::string& frameName, int32_t currentFrame);
// The bytes Export3DS writes; empty when the frame is not in use or the
// counts do not fit the format's 16-bit fields.
std::vector<uint8_t> Build3DS(const TCompleteModel& model, int frame);

}  // namespace brv
