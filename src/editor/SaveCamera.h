#pragma once
// The camera animation dialog: renders the play range as the 3D view's camera
// sees it into numbered 8-bit BMP images, one per step of the chosen rate.
#include <cstdint>
#include <string>
#include <vector>

#include "model/Host.h"
#include "platform/ModalForm.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TUpDownEdit;

class TSaveCameraForm : public brv::ModalForm {
 public:
  explicit TSaveCameraForm(QWidget* owner = nullptr);

  void FormCreate(QObject* Sender);
  void PickFileButClick(QObject* Sender);
  // Writes the images and closes the dialog; an image that cannot be written
  // ends the run with a message naming it and leaves the dialog open.
  void OkButClick(QObject* Sender);

  QLabel* Label1;
  QLineEdit* FileNameEdit;
  QPushButton* PickFileBut;
  QGroupBox* RenderingGroup;
  QRadioButton *WireframeRadio, *FlatRadio, *GouradRadio, *TexturedRadio;
  QRadioButton *TextureGouradRadio, *PhongRadio, *PhongTextureRadio;
  QCheckBox* AntiAliasCheck;
  QLabel* Label2;
  // Each number edit and its up-down are one control.
  TUpDownEdit *FPSEdit, *FRPUpDown;
  QGroupBox* GroupBox1;
  QLabel *WidthLabel, *HeightLabel;
  TUpDownEdit *WidthEdit, *WidthUpDown;
  TUpDownEdit *HeightEdit, *HeightUpDown;
  QPushButton* OkBut;
  QPushButton* CancelBut;
  brv::FileDialogRequest SaveImagesDlg;
};

inline TSaveCameraForm* SaveCameraForm = nullptr;

namespace brv {
// The path of image k (from 1) of a run whose base name is `base`: its folder
// and name, k with at least four digits, and its extension (".BMP" when it
// has none).
std::string CameraImagePath(const std::string& base, int32_t k);
// The frame each image of a run shows: the animation runs at 10 frames per
// second, so `rate` images per second step 10 / rate frames, from `first`
// while the end `last` is not passed.
std::vector<int32_t> CameraImageFrames(int32_t first, int32_t last, int32_t rate);
}  // namespace brv
