#pragma once
// Frame names between the model (Latin-1 bytes, at most 15 and a
// terminator) and the controls that show and take them.
#include <QString>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class TCompleteModel;

namespace brv {

// The name of frame `frame`, or an empty text for an index that is no frame.
QString FrameNameText(const TCompleteModel& model, int32_t frame);
// The bytes a typed name is stored as: Latin-1, at most 15 of them.
std::string FrameNameBytes(const QString& text);
// Makes an edit take at most 15 characters, Latin-1 only.
void LimitToFrameName(QLineEdit* edit);
// Makes a label that shows frame names as wide as the longest name can be,
// so that a dialog does not change its size, nor move its buttons under the
// mouse, as the name it shows changes.
void FitFrameName(QLabel* label);

}  // namespace brv
