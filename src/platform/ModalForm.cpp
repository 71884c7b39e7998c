/*
 * Runs a dialog either in Qt's own modal loop or, with an answerer installed, by showing it and
 * letting the answerer act on it. Both ways turn mrNone into mrCancel.
 */
#include "platform/ModalForm.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <utility>

namespace brv {
namespace {
ModalForm::Answerer& CurrentAnswerer() {
  static ModalForm::Answerer answerer;
  return answerer;
}
}  // namespace

ModalForm::ModalForm(QWidget* parent) : QDialog(parent) { setModal(true); }

int ModalForm::ShowModal() {
  // Clears the result of an earlier showing, which would otherwise pass for a button clicked this
  // time.
  setResult(mrNone);
  if (!CurrentAnswerer()) {
    int r = exec();
    return r == mrNone ? mrCancel : r;
  }
  // Shown without a loop, so that the dialog's show handling runs as it would.
  show();
  // A copy, so the answerer can install another one without destroying the function that is
  // running.
  Answerer answerer = CurrentAnswerer();
  int r = answerer(*this);
  if (r == mrNone) r = result();
  if (r == mrNone) r = mrCancel;
  hide();
  setResult(r);
  return r;
}

QLayout* ModalForm::ButtonRow(QAbstractButton* ok, QAbstractButton* cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  if (auto* button = qobject_cast<QPushButton*>(ok)) button->setDefault(true);
  return row;
}

ModalForm::Answerer ModalForm::SetAnswerer(Answerer answerer) {
  return std::exchange(CurrentAnswerer(), std::move(answerer));
}

}  // namespace brv
