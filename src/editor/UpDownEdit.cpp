#include "editor/UpDownEdit.h"

#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

#include "editor/NumberEdits.h"

TUpDownEdit::TUpDownEdit(QWidget* parent) : QSpinBox(parent) {
  setContextMenuPolicy(Qt::NoContextMenu);
  lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
  lineEdit()->installEventFilter(this);
  // Every change of the text, typed or set (the spin box's own signal only
  // comes with a new value).
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
    if (OnChange) OnChange();
  });
}

TUpDownEdit* TUpDownEdit::DigitsEdit(QWidget* parent, int minimum, int maximum, int position) {
  auto* e = new TUpDownEdit(parent);
  e->SetDigitsOnly(true);
  e->setRange(minimum, maximum);
  e->SetPosition(position);
  return e;
}

std::optional<int> TUpDownEdit::WholeNumber(const QString& text) { return brv::ParseTypedInt(text.toStdString()); }

int TUpDownEdit::Position() const {
  std::optional<int> n = WholeNumber(Text());
  return n ? std::clamp(*n, minimum(), maximum()) : value();
}

void TUpDownEdit::SetPosition(int position) {
  setValue(std::clamp(position, minimum(), maximum()));
  const QString shown = QString::number(value());
  if (Text() != shown) lineEdit()->setText(shown);
}

void TUpDownEdit::SetMaximumKeeping(int maximum) {
  const int kept = Position();
  setMaximum(maximum);
  SetPosition(kept);
}

QString TUpDownEdit::Text() const { return lineEdit()->text(); }

void TUpDownEdit::SetText(const QString& text) { lineEdit()->setText(text); }

QValidator::State TUpDownEdit::validate(QString& input, int&) const {
  for (QChar c : input) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (letter || (FDigitsOnly && (c < '0' || c > '9'))) return QValidator::Invalid;
  }
  std::optional<int> n = WholeNumber(input);
  return n && *n >= minimum() && *n <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TUpDownEdit::fixup(QString& input) const {
  if (std::optional<int> n = WholeNumber(input)) input = QString::number(std::clamp(*n, minimum(), maximum()));
}

int TUpDownEdit::valueFromText(const QString& text) const {
  std::optional<int> n = WholeNumber(text);
  return n ? std::clamp(*n, minimum(), maximum()) : value();
}

void TUpDownEdit::stepBy(int steps) {
  QSpinBox::stepBy(steps);
  if (OnClick) OnClick();
}

void TUpDownEdit::focusOutEvent(QFocusEvent* e) {
  // The base bounds the text to the range before the exit rules see it.
  QSpinBox::focusOutEvent(e);
  if (OnExit) OnExit();
}

void TUpDownEdit::mouseReleaseEvent(QMouseEvent* e) {
  QSpinBox::mouseReleaseEvent(e);
  if (OnMouseUp) OnMouseUp(e->button());
}

bool TUpDownEdit::eventFilter(QObject* watched, QEvent* e) {
  // A release over the text is the control's too; the left button's also
  // goes on to the edit (it ends a selection there).
  if (watched == lineEdit() && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (OnMouseUp) OnMouseUp(m->button());
    if (m->button() != Qt::LeftButton) return true;
  }
  return QSpinBox::eventFilter(watched, e);
}
