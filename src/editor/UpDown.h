#pragma once
// The Windows up-down control tied to an edit, its buddy: the arrows step the
// position within the range and write it into the edit, and the position is
// read back from the edit's text, so that a number typed into the edit is the
// control's position.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace brv {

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
