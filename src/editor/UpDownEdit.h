#pragma once
// A number edit with its up-down, as one spin box. Typing stays free until the
// edit is left (only letters are refused, or everything but digits where
// asked), then the text is bounded to the up-down's range; a text that is no
// whole number gives the last position back. The arrows (and the arrow keys)
// step the position and report it as the up-down's click; the release of a
// mouse button over the control and the text's changes are reported too.
#include <QSpinBox>

#include <functional>
#include <optional>

class QLineEdit;

class TUpDownEdit : public QSpinBox {
 public:
  explicit TUpDownEdit(QWidget* parent = nullptr);
  // A dialog's number edit: digits only, with its range and position.
  static TUpDownEdit* DigitsEdit(QWidget* parent, int minimum, int maximum, int position);

  // Only the digits 0 to 9 may be typed (the dialogs' number edits).
  void SetDigitsOnly(bool on) { FDigitsOnly = on; }
  // The position as the text gives it: its whole number bounded to the range,
  // or the last position when the text holds none.
  int Position() const;
  // Sets the position, bounded to the range, and shows it in the edit (also
  // when the edit showed something else for the same position).
  void SetPosition(int position);
  // A new maximum; the position stays as far as it fits.
  void SetMaximumKeeping(int maximum);
  // The edit's text as it stands, and setting it as typing would.
  QString Text() const;
  void SetText(const QString& text);
  QLineEdit* Edit() const { return lineEdit(); }

  // The whole number a text holds, as every typed integer is read
  // (brv::ParseTypedInt); nothing for any other text.
  static std::optional<int> WholeNumber(const QString& text);

  // An arrow's (or an arrow key's) step, then OnClick.
  void stepBy(int steps) override;

  std::function<void()> OnClick;
  std::function<void(Qt::MouseButton)> OnMouseUp;
  std::function<void()> OnChange;
  std::function<void()> OnExit;

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;
  int valueFromText(const QString& text) const override;
  void focusOutEvent(QFocusEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool FDigitsOnly = false;
};
