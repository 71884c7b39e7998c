#pragma once
// The C header that names a model's animation frames for game code.
#include <string>

#include "model/Model.h"

namespace brv {

// The header's bytes: a comment, one "#define FRAME_<name>\t<number>" line per
// frame ('-' becomes '_'), and the MODEL_SCALE line without a line end.
std::string FrameHeaderText(const TCompleteModel& model);

// Writes the header to path (LF line ends). A file that cannot be written is
// reported ("Could not open file: " and the path) and gives false.
bool WriteFrameHeader(const TCompleteModel& model, const std::string& path);

}  // namespace brv
