#pragma once
// The "Add New Skin" dialog: where the copy of the current skin goes.
#include "platform/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brv {
class UpDown;
}

class TAddNewSkinForm : public brv::ModalForm {
 public:
  explicit TAddNewSkinForm(QWidget* owner = nullptr);

  // Writes the current skin into the number and gives the up-down the range
  // of the model's skins.
  void FormShow(QObject* Sender);
  // Choosing a skin number chooses "Insert After Skin".
  void SkinNumberEditClick(QObject* Sender);
  void SkinNumberUpDownClick(QObject* Sender);

  QLabel* Label1;
  QRadioButton *BeforeFirstRadio, *AfterLastRadio, *InsertAfterRadio;
  QLineEdit* SkinNumberEdit;
  brv::UpDown* SkinNumberUpDown;
  QPushButton *OkBut, *CancelBut;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
};

inline TAddNewSkinForm* AddNewSkinForm = nullptr;
