#pragma once
// The Windows up-down control tied to an edit, its buddy: the arrows step the
// position within the range and write it into the edit, and the position is
// read back from the edit's text, so that a number typed into the edit is the
// control's position. Also the integer conversion of the form library, whose
// failure the program reports with the form library's text.
#include <QWidget>

#include <optional>
#include <string>

class QLineEdit;
class QToolButton;

namespace brv {

// The whole text (blanks around it ignored) as a decimal integer; nothing for
// anything else, a number beyond 32 bits included.
std::optional<int> TextToInt(const QString& text);
// The same, reporting a text that is not an integer as the form library's
// conversion error ("'x' is not a valid integer value", caption "Bravik").
std::optional<int> TextToIntOrReport(const QString& text);

class UpDown : public QWidget {
  Q_OBJECT

 public:
  explicit UpDown(QLineEdit* buddy, QWidget* parent = nullptr);

  // The position stays within the range; the edit's text is not touched.
  void SetRange(int minimum, int maximum);
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  // The edit's integer (kept within the range) while it holds one; else the
  // position last set.
  int Position() const;
  void SetPosition(int position);
  // One step up or down, as a click on an arrow; at the end of the range the
  // position stays (no wrap).
  void StepUp();
  void StepDown();

  QToolButton* UpButton;
  QToolButton* DownButton;

 signals:
  // An arrow was clicked (after the step).
  void clicked();

 private:
  QLineEdit* buddy_;
  int min_ = 0, max_ = 100;
  int position_ = 0;
};

}  // namespace brv
