#pragma once
// The "Grid Position" dialog: the height of the 3D view's ground grid.
#include "platform/ModalForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TGroundPlaneForm : public brv::ModalForm {
 public:
  explicit TGroundPlaneForm(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  // Enter in the edit clicks Ok.
  void PositionEditKeyPress(QObject* Sender, char& Key);

  QLabel* Label1;
  QLineEdit* PositionEdit;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

inline TGroundPlaneForm* GroundPlaneForm = nullptr;
