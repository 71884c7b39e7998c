#pragma once
// The dialog "Replace Color Range": every pixel of the current skin whose
// palette index lies from the painter's fore colour to its back colour is
// blended toward a chosen replacement colour, with an opacity and one of the
// painter's two effects, as one step on the painter's undo list.
#include "platform/ModalForm.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace brv {
class UpDown;
}

class TReplaceColorsForm : public brv::ModalForm {
  Q_OBJECT

 public:
  explicit TReplaceColorsForm(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void ColorPanelClick(QObject* Sender);
  void ColorListBoxClick(QObject* Sender);
  // The replacement; the dialog then closes with mrOk.
  void OkButClick(QObject* Sender);

  QGroupBox* GroupBox1;
  QFrame* ColorPanel;
  QComboBox* DrawEffectCombo;
  QLineEdit* OpacityEdit;
  brv::UpDown* OpacityUpDown;
  QPushButton *OkBut, *CancelBut;
  QListWidget* ColorListBox;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

inline TReplaceColorsForm* ReplaceColorsForm = nullptr;
