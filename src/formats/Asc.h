#pragma once
// 3D Studio ASCII meshes: the text behind TCompleteModel::ImportASC,
// ImportSkinMeshASC, ExportFrameASC and ExportSkinMeshASC, reachable without a
// file for the fuzz target and the tests.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/Model.h"

namespace brv {

// A coordinate as the exporters write it: rounded to 8 significant digits,
// then 8 digits after the decimal point ("12.50000000"), whatever the locale.
std::string FormatAscNumber(double value);

// The meshes of an ASC text, objects numbered on: vertex positions, and faces
// (a, b, c) as the file gives them, raised by the vertices of earlier objects.
struct AscMeshes {
  std::vector<std::array<float, 3>> verts;
  std::vector<std::array<int32_t, 3>> faces;
};
// 0, or a negative result of ImportASC (-3, -4, -5, -6).
int ParseAsc(std::string_view text, AscMeshes& out);

// ImportASC and ImportSkinMeshASC on a text already read.
int ImportAscText(TCompleteModel& model, std::string_view text, ImportMode mode, const std::string& frameName,
                  int32_t currentFrame);
int ImportSkinMeshAscText(TCompleteModel& model, std::string_view text);

// The text of the exporters, with LF line ends (the files get CR LF).
std::string FrameAscText(const TCompleteModel& model, int frame);
std::string SkinMeshAscText(const TCompleteModel& model);

}  // namespace brv
