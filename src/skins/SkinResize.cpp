#include "skins/SkinResize.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <new>

#include "editor/Main.h"
#include "editor/NumberEdits.h"
#include "formats/Packing.h"
#include "platform/MessageBox.h"
#include "skins/SkinEdits.h"
#include "skins/SkinPainter.h"

TSkinResizeForm::TSkinResizeForm(QWidget* owner) : brv::ModalForm(owner) {
  setObjectName("SkinResizeForm");
  setWindowTitle("Resize Skin");
  Label1 = new QLabel("Old Skin Width :", this);
  Label2 = new QLabel("Old Skin Height :", this);
  Label3 = new QLabel("New Skin Width :", this);
  Label4 = new QLabel("New Skin Height :", this);
  OldWidthEdit = new QLineEdit(this);
  OldHeightEdit = new QLineEdit(this);
  NewWidthEdit = new QLineEdit(this);
  NewHeightEdit = new QLineEdit(this);
  // The old size is a read-out: no frame, the window's face, not in the tab order.
  for (QLineEdit* e : {OldWidthEdit, OldHeightEdit}) {
    e->setReadOnly(true);
    e->setFrame(false);
    e->setFocusPolicy(Qt::NoFocus);
    e->setStyleSheet("background: palette(button);");
  }
  OKBut = new QPushButton("Ok", this);
  CancelBut = new QPushButton("Cancel", this);
  OKBut->setDefault(true);

  auto* grid = new QGridLayout(this);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(OldWidthEdit, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(OldHeightEdit, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(NewWidthEdit, 2, 1);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(NewHeightEdit, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBut);
  buttons->addWidget(CancelBut);
  grid->addLayout(buttons, 4, 0, 1, 2);
  setFocusProxy(NewWidthEdit);

  // The dialog closes with OK also when the handler refused the numbers.
  connect(OKBut, &QPushButton::clicked, this, [this] {
    OKButClick(OKBut);
    SetModalResult(brv::mrOk);
  });
  connect(CancelBut, &QPushButton::clicked, this, [this] { SetModalResult(brv::mrCancel); });
}

void TSkinResizeForm::showEvent(QShowEvent* e) {
  brv::ModalForm::showEvent(e);
  FormShow(this);
}

void TSkinResizeForm::FormShow(QObject*) {
  const QString w = QString::number(MainModel.header.skinwidth), h = QString::number(MainModel.header.skinheight);
  OldWidthEdit->setText(w);
  NewWidthEdit->setText(w);
  OldHeightEdit->setText(h);
  NewHeightEdit->setText(h);
  NewWidthEdit->setFocus();
}

void TSkinResizeForm::OKButClick(QObject*) {
  int w = 0, h = 0;
  if (!brv::ReadIntEdit(NewWidthEdit, w) || !brv::ReadIntEdit(NewHeightEdit, h)) return;
  if (w <= 0 || h <= 0) {
    brv::MessageBox("The new skin width and height must be greater than 0.", "Error", brv::MB_OK);
    return;
  }
  // The readers take no larger skin: a model saved with one could not be opened again.
  if (int64_t{w} * h > brv::kMaxSkinBytes) {
    brv::MessageBox("A skin can hold at most " + std::to_string(brv::kMaxSkinBytes) + " pixels.", "Error",
                    brv::MB_OK);
    return;
  }
  // The skins keep their pictures when their size stays: a resize loses them,
  // and an OK on the size as it was asks for no change.
  if (w == MainModel.header.skinwidth && h == MainModel.header.skinheight) return;
  try {
    brv::ResizeSkins(MainModel, w, h);
  } catch (const std::bad_alloc&) {
    brv::MessageBox("Not enough memory to resize the skins.", "Error", brv::MB_OK);
    return;
  }
  ModelModified = 1;
  ViewBitmaps[3].SetTextureSize(w, h);
  if (SkinPainterForm) SkinPainterForm->SetViewTextureSize(w, h);
}
