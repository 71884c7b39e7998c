/*
 * Renders a stretch of the animation into numbered bitmap files. OkButClick stores the screen's
 * edits, copies the model and sets up an off-screen bitmap with the main window's palette, shading
 * and view options. CameraImageFrames then decides which frame each image shows, and
 * CameraImagePath names its file. The loop poses the copy, recomputes its normals, renders and
 * saves, one image at a time, and stops at the first failed write.
 */
#include "editor/SaveCamera.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cstring>
#include <memory>
#include <new>

#include "editor/Main.h"
#include "editor/UpDownEdit.h"
#include "model/Editing.h"
#include "platform/Cursors.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "render/Render3D.h"

// "out/run.bmp" with k = 7 gives "out/run0007.bmp". Numbers above 9999 simply grow longer.
std::string brv::CameraImagePath(const std::string& base, int32_t k) {
  const size_t slash = base.rfind('/');
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = base.rfind('.');
  // A dot in a folder name is no extension: in "a.b/run" the dot lies before the name starts, so
  // image 1 becomes "a.b/run0001.BMP".
  const bool hasExtension = dot != std::string::npos && dot >= nameStart;
  std::string path = hasExtension ? base.substr(0, dot) : base;
  const std::string extension = hasExtension ? base.substr(dot) : ".BMP";
  const std::string number = std::to_string(k);
  if (number.size() < 4) path.append(4 - number.size(), '0');
  return path + number + extension;
}

// At rate 20 the step is 0.5, so frames 0 to 2 give 0, 0, 1, 1, 2. At rate 5 it is 2, so 0 to 5
// gives 0, 2, 4 and the last frame is not shown. The list is empty when `first` lies after `last`.
std::vector<int32_t> brv::CameraImageFrames(int32_t first, int32_t last, int32_t rate) {
  std::vector<int32_t> frames;
  // Also keeps the division below from dividing by zero.
  if (rate < 1) return frames;
  const double step = 10.0 / rate;
  // The time is kept as the original kept it, in single precision.
  float t = static_cast<float>(first);
  while (static_cast<float>(last) >= t) {
    frames.push_back(static_cast<int32_t>(t));
    const float next = static_cast<float>(static_cast<double>(t) + step);
    // For a very large t a small step is lost in single-precision rounding; without this test the
    // loop would never end.
    if (!(next > t)) break;
    t = next;
  }
  return frames;
}

TSaveCameraForm::TSaveCameraForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowTitle("SaveCameraForm");
  Label1 = new QLabel("File Name :", this);
  FileNameEdit = new QLineEdit(this);
  PickFileBut = new QPushButton("...", this);
  PickFileBut->setFixedWidth(28);
  RenderingGroup = new QGroupBox("Rendering Method : ", this);
  WireframeRadio = new QRadioButton("Wireframe", RenderingGroup);
  FlatRadio = new QRadioButton("Flat", RenderingGroup);
  GouradRadio = new QRadioButton("Gourad", RenderingGroup);
  TexturedRadio = new QRadioButton("Textured", RenderingGroup);
  TextureGouradRadio = new QRadioButton("Textured + Gourad", RenderingGroup);
  PhongRadio = new QRadioButton("Phong", RenderingGroup);
  PhongTextureRadio = new QRadioButton("Textured + Phong", RenderingGroup);
  AntiAliasCheck = new QCheckBox("Anti-Alias", RenderingGroup);
  TexturedRadio->setChecked(true);
  for (QWidget* w : std::initializer_list<QWidget*>{TextureGouradRadio, PhongRadio, PhongTextureRadio, AntiAliasCheck})
    w->setEnabled(false);
  auto* rendering = new QGridLayout(RenderingGroup);
  rendering->addWidget(WireframeRadio, 0, 0);
  rendering->addWidget(FlatRadio, 1, 0);
  rendering->addWidget(GouradRadio, 2, 0);
  rendering->addWidget(TexturedRadio, 3, 0);
  rendering->addWidget(TextureGouradRadio, 0, 1);
  rendering->addWidget(PhongRadio, 1, 1);
  rendering->addWidget(PhongTextureRadio, 2, 1);
  rendering->addWidget(AntiAliasCheck, 3, 1);
  FPSEdit = FRPUpDown = TUpDownEdit::DigitsEdit(this, 1, 100, 10);
  Label2 = new QLabel("Frames / Sec", this);
  GroupBox1 = new QGroupBox("Output : ", this);
  WidthLabel = new QLabel("Width :", GroupBox1);
  HeightLabel = new QLabel("Height :", GroupBox1);
  WidthEdit = WidthUpDown = TUpDownEdit::DigitsEdit(GroupBox1, 1, 2000, 400);
  HeightEdit = HeightUpDown = TUpDownEdit::DigitsEdit(GroupBox1, 1, 2000, 300);
  auto* output = new QGridLayout(GroupBox1);
  output->addWidget(WidthLabel, 0, 0);
  output->addWidget(WidthEdit, 0, 1);
  output->addWidget(HeightLabel, 1, 0);
  output->addWidget(HeightEdit, 1, 1);
  OkBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  OkBut->setDefault(true);

  auto* file = new QHBoxLayout;
  file->addWidget(Label1);
  file->addWidget(FileNameEdit, 1);
  file->addWidget(PickFileBut);
  auto* rate = new QHBoxLayout;
  rate->addWidget(FPSEdit);
  rate->addWidget(Label2);
  rate->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(file);
  layout->addWidget(RenderingGroup);
  layout->addLayout(rate);
  layout->addWidget(GroupBox1);
  layout->addStretch(1);
  layout->addLayout(ButtonRow(OkBut, CancelBut));
  // The window is at least 310 by 285 and grows when the layout needs more room, for example with
  // a larger font.
  setFixedSize(layout->sizeHint().expandedTo(QSize(310, 285)));

  SaveImagesDlg.save = true;
  SaveImagesDlg.defaultExt = "BMP";
  SaveImagesDlg.filter = "Windows Bitmap Files (*.BMP)|*.BMP";
  SaveImagesDlg.title = "Choose Output Base Filename";
  SaveImagesDlg.overwritePrompt = true;

  connect(PickFileBut, &QPushButton::clicked, this, [this] { PickFileButClick(PickFileBut); });
  connect(OkBut, &QPushButton::clicked, this, [this] { OkButClick(OkBut); });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
  FormCreate(this);
}

void TSaveCameraForm::FormCreate(QObject*) { FileNameEdit->clear(); }

void TSaveCameraForm::PickFileButClick(QObject*) {
  // A cancelled dialog returns no path and leaves the edit unchanged. A chosen path is also kept
  // in the request, which the next call passes on again.
  if (std::optional<std::string> path = brv::ShowFileDialog(SaveImagesDlg)) {
    SaveImagesDlg.fileName = *path;
    FileNameEdit->setText(QString::fromStdString(*path));
  }
}

void TSaveCameraForm::OkButClick(QObject*) {
  if (!MainForm) return;
  brv::ScopedHourglass hourglass;
  // The images come from the stored frames: the edits on the screen go into
  // theirs first.
  MainForm->StoreWorkingVertices();
  const std::string base = FileNameEdit->text().toStdString();
  auto copy = std::make_unique<TCompleteModel>();
  auto bitmap = std::make_unique<TDIBitmap8>();
  try {
    // The loop changes the display frame for each image. Doing that on a copy leaves MainModel on
    // the frame the user is editing.
    copy->Assign(MainModel);
  } catch (const std::bad_alloc&) {
    brv::MessageBox("Not enough memory to render the camera animation.", "Error", brv::MB_OK);
    return;
  }
  bitmap->SetSize(WidthUpDown->Position(), HeightUpDown->Position());
  bitmap->SetTextureSize(copy->header.skinwidth, copy->header.skinheight);
  bitmap->SetPalette(Palette, 0);
  // Takes over the finished table from ViewBitmaps[3]. The sizeof covers the whole table only
  // while ShadeTable is an array member; if it became a pointer, the copy would be cut short.
  std::memcpy(bitmap->ShadeTable, ViewBitmaps[3].ShadeTable, sizeof bitmap->ShadeTable);
  TMainForm::UpdateViewOptions(MainForm);
  brv::RenderContext context = MainForm->MakeRenderContext();
  // The 3D view's picking positions stay those of its own last render.
  brv::ProjectedVertices projected;
  // The context holds only a pointer, so `projected` has to outlive the last render.
  context.Projected = &projected;
  context.DisplayBusy = nullptr;
  // Declared outside the loop so that all renders share one storage.
  brv::ModelPassStorage storage;

  // The range comes from the main window's controls and the rate from this dialog. The list is
  // complete before the first image is rendered.
  const std::vector<int32_t> frames =
      brv::CameraImageFrames(MainForm->MinAnimUpDown->Position(), MainForm->MaxAnimUpDown->Position(),
                             FRPUpDown->Position());
  for (size_t i = 0; i < frames.size(); ++i) {
    const int32_t frame = frames[i];
    copy->SetDisplayFrame(frame, -1);
    // The normals belong to the displayed pose, so they are recomputed after each SetDisplayFrame
    // and before the render.
    RecomputeDisplayFaceNormals(*copy);
    // The reference model, when there is one, is moved to the same frame so that both show the
    // same moment.
    if (ReferenceShown) {
      ReferenceShown->SetDisplayFrame(frame, -1);
      RecomputeDisplayFaceNormals(*ReferenceShown);
    }
    Render3DView(*bitmap, *copy, MainForm->ViewOptions(), context, storage);
    // Files are numbered by image, not by frame: at rate 20 from frame 3, images 0001 and 0002
    // both show frame 3.
    const std::string path = brv::CameraImagePath(base, static_cast<int32_t>(i + 1));
    // Images written before the failure stay on disk. Returning here skips SetModalResult, so the
    // user can change the name and try again.
    if (!bitmap->SaveBMP(path)) {
      brv::MessageBox("Could not write the image \"" + path + "\". The images after it were not written.", "Error",
                      brv::MB_OK);
      return;
    }
  }
  // Also reached when the frame list is empty; the dialog then closes with OK and no image is
  // written.
  SetModalResult(brv::mrOk);
}
