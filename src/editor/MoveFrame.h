#pragma once
// The "Move Frames..." dialog: the block of frames to move and the frame it
// goes before or after.
#include <cstdint>

#include "platform/ModalForm.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

class TMoveFrameForm : public brv::ModalForm {
 public:
  explicit TMoveFrameForm(QWidget* owner = nullptr);

  void FormShow(QObject* Sender);
  void SrcBeginUpDownClick(QObject* Sender);
  void SrcEndUpDownClick(QObject* Sender);
  void TargFrameUpDownClick(QObject* Sender);
  void ChooseBeginSrcButClick(QObject* Sender);
  void ChooseEndSrcButClick(QObject* Sender);
  void Button1Click(QObject* Sender);
  // Takes the three positions and the target side into the fields.
  void BitBtn1Click(QObject* Sender);

  int32_t FSrcBegin = 0;
  int32_t FSrcEnd = 0;
  int32_t FTarget = 0;
  int32_t FBefore = 1;

  QGroupBox* SourceGroup;
  QLabel* SrcBeginFrameName;
  // Each number edit and its up-down are one control.
  TUpDownEdit *SrcBeginEdit, *SrcBeginUpDown;
  QLabel* SrcEndFrameName;
  TUpDownEdit *SrcEndEdit, *SrcEndUpDown;
  QPushButton* ChooseBeginSrcBut;
  QPushButton* ChooseEndSrcBut;
  QGroupBox* TargetGroup;
  QRadioButton* BeforeFrameRadio;
  QRadioButton* AfterFrameRadio;
  QLabel* TargFrameName;
  TUpDownEdit *TargFrameNoEdit, *TargFrameUpDown;
  QPushButton* Button1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Chooses a frame in the picker into an up-down and its name label.
  void ChooseInto(TUpDownEdit* upDown, QLabel* name);
};

inline TMoveFrameForm* MoveFrameForm = nullptr;
