#pragma once
// What the mesh importers (ASC, 3DS, SQF, LightWave) share: the mesh a reader
// has taken from its file, and the two ways of adding it to a model.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/Model.h"

namespace brv {

// Results of TCompleteModel::ImportASC, ImportSkinMeshASC and ImportSQF.
constexpr int kImportOk = 0;
constexpr int kImportCannotOpen = -1;     // missing, unreadable (SQF: or not "SQF")
constexpr int kImportNoLength = -2;       // kept for the callers' tables; a read file always has one
constexpr int kImportNoTriMesh = -3;      // ASC: an object without any tri-mesh after it
constexpr int kImportMissingData = -4;    // a count, vertex, face or number missing or short
constexpr int kImportTooLarge = -5;       // past 32,767 vertices or 2048 frames
constexpr int kImportBadIndex = -6;       // a face names a vertex its mesh does not have
constexpr int kImportCountsDiffer = -7;   // mode 1: counts differ from the model's

// The texts Import3DS and ImportLWO answer with (empty: success).
extern const char* const kTextNot3DS;
extern const char* const kTextUnexpectedEnd;
extern const char* const kTextTooManyVerts;
extern const char* const kTextTooManyTris;
extern const char* const kTextWrongCounts;
extern const char* const kTextBadIndex;
extern const char* const kTextBadNumber;
extern const char* const kTextTooManyFrames;
extern const char* const kTextLwoTrisDiffer;
extern const char* const kTextLwoVertsDiffer;
std::string CouldNotOpenText(const std::string& path);

// A mesh as read from a file: vertices with the flags the format gives them,
// and faces already in the model's corner order, indexed from 0 into verts.
struct ImportedMesh {
  std::vector<ModelVertex> verts;
  std::vector<std::array<int32_t, 3>> faces;
  uint8_t faceSelected = 0;  // the SQF importer hands its faces over selected
};

enum class ApplyResult { Ok, BadIndex, TooManyVerts, TooManyFrames, TrisDiffer, VertsDiffer };

// How mode 0 treats the display array and how mode 1 builds its frame.
enum class ImportStyle {
  // ASC, 3DS, SQF. Mode 0: the display becomes a copy of the current frame.
  // Mode 1: the new frame is the imported vertices as they are.
  FromCurrentFrame,
  // LightWave. Mode 0: the display keeps its vertices and flags and grows.
  // Mode 1: the new frame copies the last frame's flags, none selected.
  KeepDisplay,
};

// Adds the mesh to the model by mode (0 append to every frame, 1 new frame
// named frameName). On any result but Ok the model is unchanged.
ApplyResult ApplyImportedMesh(TCompleteModel& model, const ImportedMesh& mesh, ImportMode mode,
                              const std::string& frameName, int32_t currentFrame, ImportStyle style);

// The result codes of ImportASC and ImportSQF, and the texts of Import3DS and
// ImportLWO (which names the two count mismatches apart), for what
// ApplyImportedMesh answered.
int ImportCode(ApplyResult r);
std::string ImportText(ApplyResult r, const char* trisDiffer = kTextWrongCounts,
                       const char* vertsDiffer = kTextWrongCounts);

// A file's name without folder and extension, cut to 15 characters.
std::string FrameNameFromPath(const std::string& path);

// Lower-cases ASCII letters only, whatever the locale.
char AsciiLower(char c);

}  // namespace brv
