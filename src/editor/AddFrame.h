#pragma once
// The "Add New Frame" dialog: where the new frame goes (before the first,
// after the final or after a chosen frame) and its name.
#include <cstdint>

#include "platform/ModalForm.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QWidget;

class TAddFrameForm : public brv::ModalForm {
 public:
  explicit TAddFrameForm(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  void FormShow(QObject* Sender);
  void BeforeFirstRadioClick(QObject* Sender);
  void AfterFinalRadioClick(QObject* Sender);
  void AfterFrameRadioClick(QObject* Sender);
  void UpClick(QObject* Sender);
  void DownClick(QObject* Sender);
  void Button1Click(QObject* Sender);

  // The new frame's slot for "After Frame:": it goes after frame FNewFrame - 1.
  int32_t FNewFrame = 0;

  QGroupBox* InsertGroup;
  QRadioButton* BeforeFirstRadio;
  QRadioButton* AfterFinalRadio;
  QRadioButton* AfterFrameRadio;
  QWidget* FramePanel;
  QLabel* AfterFrameNo;
  QLabel* FrameName;
  QToolButton* Up;
  QToolButton* Down;
  QPushButton* Button1;
  QLabel* NewFrame;
  QLineEdit* NewName;
  QPushButton* OKBut;
  QPushButton* CancelBut;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // NewFrame, AfterFrameNo and FrameName for FNewFrame.
  void ShowAfterFrame();
  void CheckOnly(QRadioButton* radio, bool panelEnabled);
};

inline TAddFrameForm* AddFrameForm = nullptr;
