#pragma once
// File > Import: meshes appended as new vertices or as new frames, and frame
// names read from a text file. The rules below hold no window; the commands
// are members of the main window (ImportCommands.cpp).
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "editor/FileCommands.h"
#include "model/Model.h"

namespace brv {

// Imports one mesh file into the model by the reader its extension chooses.
// Empty when the reader took it; otherwise why it was not imported (the
// reader's own text, a text for its result code, or "not a mesh file" for an
// extension no reader knows). A refused file leaves the model unchanged.
std::string ImportMeshFile(TCompleteModel& model, const std::string& path, ImportMode mode, int32_t currentFrame);

// What a result code of the ASC and SQF readers (kImport...) means to the user.
std::string ImportCodeText(MeshFileKind kind, int code);

// A file that was not imported and why.
using ImportFailure = std::pair<std::string, std::string>;
// The one message that names every file of a run that was not imported.
std::string NotImportedText(const std::vector<ImportFailure>& failures);

// Renames the frames from the bytes of a text, frame 0 first. Every byte
// below 32 as a signed byte (the control characters and 0x80 to 0xFF)
// separates names, so blank lines are skipped; a name keeps its first 15
// bytes. Stops when every frame is named. Returns how many frames were named.
int NameFramesFromText(TCompleteModel& model, const uint8_t* data, size_t size);

}  // namespace brv
