/*
 * Keeps a number in step between two arrow buttons and a line edit, and converts text to integers
 * strictly. Each step reads Position, which prefers the edit's text to the stored value, and
 * writes the result back through SetPosition.
 */
#include "platform/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

#include "platform/MessageBox.h"

namespace brv {

std::optional<int> TextToInt(const QString& text) {
  const std::string t = text.trimmed().toStdString();
  int value = 0;
  const char* begin = t.data();
  const char* end = t.data() + t.size();
  // A leading plus is taken as the form library takes it.
  if (begin != end && *begin == '+') ++begin;
  auto [stop, ec] = std::from_chars(begin, end, value);
  // from_chars stops quietly at the first character it can't use, so "12a" is caught only by
  // comparing stop with the end. An empty text or a lone "+" leaves nothing to parse.
  if (begin == end || ec != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<int> TextToIntOrReport(const QString& text) {
  std::optional<int> value = TextToInt(text);
  if (!value) MessageBox("'" + text.toStdString() + "' is not a valid integer value", "Bravik", MB_OK);
  return value;
}

UpDown::UpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  UpButton = new QToolButton(this);
  DownButton = new QToolButton(this);
  UpButton->setArrowType(Qt::UpArrow);
  DownButton->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpButton, DownButton}) {
    // Without focus of their own, the arrows leave the keyboard focus where it was when clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setFixedSize(16, 11);
    column->addWidget(b);
  }
  connect(UpButton, &QToolButton::clicked, this, [this] {
    StepUp();
    emit clicked();
  });
  connect(DownButton, &QToolButton::clicked, this, [this] {
    StepDown();
    emit clicked();
  });
}

void UpDown::SetRange(int minimum, int maximum) {
  min_ = minimum;
  // A reversed range shrinks to its minimum: 5 and 2 give 5 to 5. std::clamp needs min_ <= max_.
  max_ = std::max(minimum, maximum);
  // As the control's range message, this leaves the edit's text alone.
  position_ = std::clamp(position_, min_, max_);
}

int UpDown::Position() const {
  if (buddy_)
    if (std::optional<int> typed = TextToInt(buddy_->text())) return std::clamp(*typed, min_, max_);
  return position_;
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (buddy_) buddy_->setText(QString::number(position_));
}

void UpDown::StepUp() {
  const int p = Position();
  // Comparing before adding keeps p + 1 from overflowing when max_ is the largest int.
  SetPosition(p < max_ ? p + 1 : p);
}

void UpDown::StepDown() {
  const int p = Position();
  SetPosition(p > min_ ? p - 1 : p);
}

}  // namespace brv
