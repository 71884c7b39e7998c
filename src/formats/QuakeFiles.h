#pragma once
// The MD2 and MDL files from and to memory, beneath TCompleteModel's LoadMD2,
// SaveMD2, LoadMDL and SaveMDL (and for the fuzz targets).
#include <cstddef>
#include <cstdint>
#include <string>

#include "formats/Packing.h"

class TCompleteModel;

namespace brv {

class ProgressSink;
class CaptionSink;

// Reads an MD2 file's bytes into the model, as LoadMD2 does. path is the model
// file's own path: skins are looked up by their names from it.
int LoadMD2Bytes(TCompleteModel& model, const uint8_t* data, size_t size, const std::string& path);
// SaveMD2 with the file's bytes handed to write instead of a file; the model
// takes the values written only when write accepts them.
int SaveMD2To(TCompleteModel& model, const ByteSink& write, ProgressSink* progress, CaptionSink* caption);

// Reads an MDL file's bytes into the model, as LoadMDL does.
int LoadMDLBytes(TCompleteModel& model, const uint8_t* data, size_t size);
// SaveMDL with the file's bytes handed to write instead of a file.
int SaveMDLTo(const TCompleteModel& model, const ByteSink& write, ProgressSink* progress, CaptionSink* caption);

}  // namespace brv
