#pragma once
// LightWave objects (LWOB): the point and polygon lists imported into a model.
#include <cstdint>
#include <string>
#include <vector>

#include "formats/MeshImport.h"
#include "model/Model.h"

// Adds the triangles and quadrangles of an LWOB file by mode (0 append to
// every frame, keeping the display's flags; 1 new frame named after the file).
// result is empty on success; a file of another form type imports nothing and
// also answers empty. On failure the model is unchanged.
void ImportLWO(std::string& result, TCompleteModel& model, const std::string& path, ImportMode mode);

// The holder the LightWave reader collects its points and triangles into.
using TLoadVertFace = brv::ImportedMesh;

namespace brv {
// ImportLWO on bytes already read.
std::string ImportLwoData(TCompleteModel& model, const uint8_t* data, size_t size, ImportMode mode,
                          const std::string& frameName);
}  // namespace brv
