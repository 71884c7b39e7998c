#pragma once
// The numeric type-in window: a typed move, rotation or scale of the
// selection. The main window's tool buttons prepare it for their tool.
#include "platform/ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TTypeInForm : public brv::ModalForm {
 public:
  explicit TTypeInForm(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  // Ticked: the centre comes from the selection, its edits are disabled.
  void SelectionCentreCheckClick(QObject* Sender);
  // The three centre edits.
  void DisableOriginEdits();
  void EnableOriginEdits();
  // The centre check box and the three centre edits (enabled even while the
  // check box is ticked).
  void DisableOriginGroup();
  void EnableOriginGroup();
  // The origin group, the three value edits and Apply.
  void DisableAll();
  void EnableAll();
  // Applies the typed move, rotation or scale of the main window's current
  // tool to the selection over the current frame or the effect range, and
  // records its opposite as one undo step. A value that is not a number is
  // reported and nothing changes.
  void ApplyButClick(QObject* Sender);

  QGroupBox* XFormGroup;  // its title names the tool
  QLineEdit *XEdit, *YEdit, *ZEdit;
  QGroupBox* OriginGroup;
  QLineEdit *OXEdit, *OYEdit, *OZEdit;
  QCheckBox* SelectionCentreCheck;
  QPushButton* ApplyBut;
};

inline TTypeInForm* TypeInForm = nullptr;
