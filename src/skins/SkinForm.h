#pragma once
// The skin editor.
// Until its commands are built, an empty form of its class with the few
// members the main window calls, so that the order of creation and the
// global pointer already hold.
#include <QAction>

#include "platform/ModalForm.h"

class TSkinEditForm : public brv::ModalForm {
 public:
  explicit TSkinEditForm(QWidget* owner = nullptr) : brv::ModalForm(owner) {
    Sync3DSelection = new QAction("Sync &3D Selection", this);
    Sync3DSelection->setCheckable(true);
  }
  // Repaints the skin view.
  void FormPaint(QObject*) { update(); }
  // Reloads the current skin into the editor's bitmap.
  void LoadSkinImage() {}

  QAction* Sync3DSelection;
  // The skin shown, and the texture of the main window's 3D view.
  int CurrentSkin = 0;
};

inline TSkinEditForm* SkinEditForm = nullptr;
