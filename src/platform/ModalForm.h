#pragma once
// The program's modal dialogs. ShowModal returns the modal result: mrOk 1,
// mrCancel 2; a dialog closed by its close box (or Esc) gives mrCancel. A
// test installs an answerer that acts on the shown dialog in place of the user,
// so ShowModal never blocks.
#include <QDialog>

class QAbstractButton;
class QLayout;
#include <functional>

namespace brv {

enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2 };

class ModalForm : public QDialog {
  Q_OBJECT
 public:
  explicit ModalForm(QWidget* parent = nullptr);

  // Shows the dialog and waits for its result (a nested event loop).
  int ShowModal();
  // Ends the dialog with this result (an OK button sets mrOk).
  void SetModalResult(int result) { done(result); }
  int ModalResultValue() const { return result(); }

  void reject() override { done(mrCancel); }

  // Acts on the dialog while it is shown: sets its controls, clicks its
  // buttons, and returns the result, or mrNone to take the result that a
  // clicked button set (mrCancel when none did).
  using Answerer = std::function<int(ModalForm& form)>;
  // Installs an answerer for every ShowModal (empty: the real loop); returns
  // the one it replaces.
  static Answerer SetAnswerer(Answerer answerer);

 protected:
  // The dialogs' row of buttons at the right: Ok (the default), then Cancel.
  static QLayout* ButtonRow(QAbstractButton* ok, QAbstractButton* cancel);
};

}  // namespace brv
