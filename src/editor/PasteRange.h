#pragma once
// The dialog of Paste to Range ("Paste to a Range"): the first and last frame
// of the range, each chosen in the frame picker, and the blend factor.
#include <cstdint>

#include "platform/ModalForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

class TPasteRangeForm : public brv::ModalForm {
 public:
  explicit TPasteRangeForm(QWidget* owner = nullptr);

  // The range starts as every frame of the model.
  void FormShow(QObject* Sender);
  // The frame picker, preselected on the frame; unless cancelled its choice
  // becomes the start (the end).
  void StartChooseButClick(QObject* Sender);
  void EndChooseButClick(QObject* Sender);

  QLabel *StartLabel, *StartName, *EndLabel, *EndName;
  QToolButton *StartChooseBut, *EndChooseBut;
  QLabel* Label3;
  QLineEdit* BlendEdit;
  QSpinBox* BlendUpDown;
  QCheckBox* AlignBox;
  QPushButton* BitBtn1;  // "OK"
  QPushButton* BitBtn2;  // "Cancel"

  // The range, inclusive; both within the model's frames.
  int32_t FStartFrame = 0;
  int32_t FEndFrame = 0;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Shows a frame's number and name in a pair of labels.
  void ShowFrame(int32_t frame, QLabel* number, QLabel* name);
  // Runs the picker on `frame` and takes its choice.
  void ChooseFrame(int32_t& frame, QLabel* number, QLabel* name);
};

inline TPasteRangeForm* PasteRangeForm = nullptr;
