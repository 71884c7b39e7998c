#pragma once
// The Press a Key dialog: captures one key with its modifiers for the
// settings window's "Press A Key" button. It shows the code of each key
// pressed and closes by itself once a key that can be bound is pressed; the
// caller then reads the captured key from its public fields.
#include <cstdint>

#include "platform/Keys.h"
#include "platform/ModalForm.h"

class QLabel;
class QWidget;

class TPressKeyForm : public brv::ModalForm {
  Q_OBJECT

 public:
  explicit TPressKeyForm(QWidget* owner = nullptr);

  // The form's key-down event (it sees every key before its controls).
  void FormKeyDown(QObject* Sender, uint16_t Key, const brv::ShiftState& Shift);

  // The last key pressed while the dialog was shown, and its modifiers (1 or
  // 0); kept between showings, 0 before the first capture.
  uint16_t Key = 0;
  uint8_t Shift = 0;
  uint8_t Ctrl = 0;
  uint8_t Alt = 0;

  QWidget* Panel1;
  QLabel* Label1;
  QLabel* KeyLabel;

 protected:
  bool event(QEvent* e) override;
};

inline TPressKeyForm* PressKeyForm = nullptr;
