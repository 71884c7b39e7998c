/*
 * Steps a number with two arrow buttons and keeps it in step with a text edit. A click reads
 * Position(), which prefers a number typed into the edit to the stored one, moves it by one within
 * the range, writes it back through SetPosition and then emits clicked.
 */
#include "editor/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "editor/NumberEdits.h"

namespace brv {

UpDown::UpDown(QLineEdit* buddy, QWidget* parent) : QWidget(parent), buddy_(buddy) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  UpButton = new QToolButton(this);
  DownButton = new QToolButton(this);
  UpButton->setArrowType(Qt::UpArrow);
  DownButton->setArrowType(Qt::DownArrow);
  for (QToolButton* b : {UpButton, DownButton}) {
    // Clicking an arrow leaves the keyboard focus where it is, for instance in the edit.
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
  // A maximum below the minimum is raised to it, as std::clamp needs ordered bounds: 5 and 2 give
  // 5 to 5.
  max_ = std::max(minimum, maximum);
  // As the control's range message, this leaves the edit's text alone.
  position_ = std::clamp(position_, min_, max_);
}

int UpDown::Position() const {
  if (buddy_)
    if (std::optional<int> typed = ParseTypedInt(buddy_->text().toStdString())) return std::clamp(*typed, min_, max_);
  return position_;
}

void UpDown::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  if (buddy_) buddy_->setText(QString::number(position_));
}

void UpDown::StepUp() {
  // With a range of 0 to 100, a typed 250 reads as 100, stays there and replaces the text.
  const int p = Position();
  SetPosition(p < max_ ? p + 1 : p);
}

void UpDown::StepDown() {
  const int p = Position();
  SetPosition(p > min_ ? p - 1 : p);
}

}  // namespace brv
