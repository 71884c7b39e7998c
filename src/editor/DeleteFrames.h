#pragma once
// The "Delete Frames" dialog: an inclusive range of frames, each end with its
// name and the frame picker; its Ok deletes them from MainModel.
#include "platform/ModalForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TUpDownEdit;

class TDeleteFramesForm : public brv::ModalForm {
 public:
  explicit TDeleteFramesForm(QWidget* owner = nullptr);

  void FormShow(QObject* Sender);
  // Deletes the range when it is one (not every frame); closes with Ok in
  // every case.
  void OkButClick(QObject* Sender);
  void ChooseFromButClick(QObject* Sender);
  void ChooseToButClick(QObject* Sender);

  QGroupBox* GroupBox1;
  QLineEdit* FromNameEdit;
  QLineEdit* ToNameEdit;
  // Each number edit and its up-down are one control.
  TUpDownEdit *FromNumEdit, *FromUpDown;
  TUpDownEdit *ToNumEdit, *ToUpDown;
  QPushButton* ChooseFromBut;
  QPushButton* ChooseToBut;
  QPushButton* OkBut;
  QPushButton* CancelBut;

 protected:
  void showEvent(QShowEvent* e) override;
};

inline TDeleteFramesForm* DeleteFramesForm = nullptr;
