/*
 * Runs a dialog modally, through the installed answerer if there is one and otherwise through
 * exec(), and reports how it ended.
 */
#include "editor/Form.h"

#include <utility>

namespace {
brv::ModalAnswerer& Answerer() {
  static brv::ModalAnswerer answerer;
  return answerer;
}
}  // namespace

void brv::SetModalAnswerer(ModalAnswerer answerer) { Answerer() = std::move(answerer); }

TForm::TForm(QWidget* owner) : QDialog(owner) {}

int TForm::ShowModal() {
  FModalResult = mrNone;
  if (Answerer()) {
    FModalResult = Answerer()(*this);
    return FModalResult;
  }
  int r = exec();
  // A dialog closed by its close box (or rejected otherwise) answers Cancel.
  if (FModalResult == mrNone) FModalResult = (r == QDialog::Accepted) ? mrOk : mrCancel;
  return FModalResult;
}

void TForm::SetModalResult(int result) {
  // Stored before the dialog closes, so ShowModal finds it set and doesn't derive one from exec().
  FModalResult = result;
  if (result == mrOk)
    accept();
  else
    done(QDialog::Rejected);
}
