#pragma once
// The base of the editor's windows and dialogs: a dialog created once at
// start-up, shown without blocking or modally with the modal results OK (1)
// and Cancel (2).
#include <QDialog>

#include <functional>

namespace brv {
// Answers modal dialogs in tests: it is handed the dialog (to fill its fields)
// and returns the modal result. Unset: the dialog runs for the user.
using ModalAnswerer = std::function<int(QDialog& dialog)>;
void SetModalAnswerer(ModalAnswerer answerer);
}  // namespace brv

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

class TForm : public QDialog {
 public:
  explicit TForm(QWidget* owner = nullptr);
  // Shows the window modally; returns its modal result (a close box gives 2).
  int ShowModal();
  // Ends a modal run with this result.
  void SetModalResult(int result);
  int ModalResult() const { return FModalResult; }

 private:
  int FModalResult = mrNone;
};
