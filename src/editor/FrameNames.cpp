/*
 * Converts frame names between the model's fixed Latin-1 fields and Qt text, and fits edits and
 * labels to those fields. An edit set up here refuses what FrameNameBytes could not store, so a
 * typed name comes back from FrameNameText unchanged.
 */
#include "editor/FrameNames.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <cstring>

#include "model/Model.h"

namespace brv {
namespace {

// Refuses what a frame name cannot store: characters beyond Latin-1 and the
// terminator.
class Latin1Validator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    for (QChar c : input)
      if (c.unicode() == 0 || c.unicode() > 0xFF) return Invalid;
    return Acceptable;
  }
};

}  // namespace

QString FrameNameText(const TCompleteModel& model, int32_t frame) {
  if (frame < 0 || frame >= model.header.num_frames || frame >= kMaxFrames || !model.frame_names) return {};
  const char* name = model.frame_names[frame].name;
  // strnlen stops at the field's end even if no terminator is found.
  return QString::fromLatin1(name, static_cast<qsizetype>(strnlen(name, kFrameNameLength)));
}

std::string FrameNameBytes(const QString& text) {
  // Latin-1 takes one byte for each character, so cutting the text first also limits the bytes.
  QByteArray bytes = text.left(kFrameNameLength - 1).toLatin1();
  return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

void LimitToFrameName(QLineEdit* edit) {
  edit->setMaxLength(kFrameNameLength - 1);
  // setValidator takes no ownership; the edit, as parent, deletes the validator.
  edit->setValidator(new Latin1Validator(edit));
}

void FitFrameName(QLabel* label) {
  const QFontMetrics metrics = label->fontMetrics();
  int widest = 0;
  for (char16_t c = 0x20; c <= 0xFF; ++c) widest = std::max(widest, metrics.horizontalAdvance(QChar(c)));
  label->setMinimumWidth(widest * (kFrameNameLength - 1));
}

}  // namespace brv
