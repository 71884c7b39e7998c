#pragma once
// The dialog that chooses how a paste is made ("How to Paste?"), and the
// blend factor controls that the Paste to Range dialog shares with it. The
// choice and the factor stay as the user left them for the next use.
#include "platform/ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace brv {

// What both paste dialogs share: the "Options" group with the blend factor,
// an up-down of 0 ... 100 (at 100 at first) whose edit shows the number and
// takes no typing, and the check box "Align to Currently Selected Face",
// which is not built and stays disabled; and the buttons "OK" (the default,
// modal result OK) and "Cancel" (modal result Cancel). BuildPasteDialog lays
// out the dialog: its own group, the options, the buttons.
struct PasteDialogParts {
  QLabel* label;
  QLineEdit* edit;
  QSpinBox* upDown;
  QCheckBox* align;
  QPushButton* ok;
  QPushButton* cancel;
};
PasteDialogParts BuildPasteDialog(ModalForm* dialog, QWidget* firstGroup);

// The factor of an up-down's position: 0 keeps a vertex, 1.0 replaces it.
float BlendFactor(const QSpinBox* upDown);

}  // namespace brv

class TPasteTypeForm : public brv::ModalForm {
 public:
  explicit TPasteTypeForm(QWidget* owner = nullptr);

  // The blend factor is offered unless the second item (Append) is chosen;
  // its label is greyed with it.
  void OptionGroupClick(QObject* Sender);
  // The chosen item of "Do You Wish To:": 0 Replace, 1 Append.
  int ItemIndex() const;

  QGroupBox* OptionGroup;
  QRadioButton* OptionItems[2];  // "Replace the Vertices", "Append the Vertices to the Model"
  QLabel* Label3;
  QLineEdit* BlendEdit;
  QSpinBox* BlendUpDown;
  QCheckBox* AlignBox;
  QPushButton* OkBut;
  QPushButton* CancelBut;
};

inline TPasteTypeForm* PasteTypeForm = nullptr;
