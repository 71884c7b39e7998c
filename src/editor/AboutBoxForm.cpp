#include "editor/AboutBoxForm.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <array>
#include <cmath>

#include "platform/Shell.h"

namespace {

constexpr int kWidth = 332;
constexpr int kHeight = 200;

// The picture of the box: a wireframe head of triangles turning over a dark
// ground, as the editor's views show a model, with the program's name.
QPixmap AboutPicture() {
  QPixmap picture(kWidth, kHeight);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient ground(0, 0, 0, kHeight);
  ground.setColorAt(0, QColor(18, 24, 44));
  ground.setColorAt(1, QColor(4, 6, 12));
  p.fillRect(picture.rect(), ground);

  // A floor grid in perspective, like the 3D view's ground grid.
  p.setPen(QPen(QColor(40, 70, 60), 1));
  const QPointF horizon(250, 96);
  for (int i = -6; i <= 6; ++i) p.drawLine(horizon, QPointF(250 + i * 40, kHeight));
  for (int r = 0; r < 6; ++r) {
    const double y = 104 + r * r * 3.2 + r * 4;
    p.drawLine(QPointF(150, y), QPointF(kWidth, y));
  }

  // A low ring of vertices round an axis, joined in triangles: a turned
  // solid seen slightly from above.
  constexpr int kRing = 10;
  const std::array<double, 4> heights = {-46, -14, 16, 40};
  const std::array<double, 4> radii = {20, 34, 28, 8};
  auto at = [&](int level, int k) {
    const double a = 2 * M_PI * k / kRing + 0.35;
    return QPointF(250 + radii[level] * std::cos(a), 92 - heights[level] + radii[level] * 0.35 * std::sin(a));
  };
  p.setPen(QPen(QColor(110, 210, 150), 1.2));
  for (int level = 0; level + 1 < static_cast<int>(heights.size()); ++level)
    for (int k = 0; k < kRing; ++k) {
      QPointF a = at(level, k), b = at(level, k + 1), c = at(level + 1, k), d = at(level + 1, k + 1);
      p.drawLine(a, b);
      p.drawLine(a, c);
      p.drawLine(b, c);
      p.drawLine(c, d);
    }
  // Its vertex ticks.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 220, 120));
  for (size_t level = 0; level < heights.size(); ++level)
    for (int k = 0; k < kRing; ++k) p.drawEllipse(at(static_cast<int>(level), k), 1.6, 1.6);

  p.setPen(QColor(235, 238, 245));
  p.setFont(brv::FormFont("Arial", 30, true));
  p.drawText(QRectF(18, 40, 180, 50), Qt::AlignLeft | Qt::AlignVCenter, "Bravik");
  p.setPen(QColor(160, 175, 200));
  p.setFont(brv::FormFont("Arial", 9));
  p.drawText(QRectF(20, 92, 180, 36), Qt::AlignLeft | Qt::TextWordWrap, "An editor for animated, skinned Quake 2 models");
  p.setFont(brv::FormFont("Arial", 7));
  p.drawText(QRectF(20, kHeight - 24, 200, 16), Qt::AlignLeft | Qt::AlignVCenter, "Click to close");
  return picture;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* owner) : brv::ModalForm(owner) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(kWidth, kHeight);
  AboutImage = new QLabel(this);
  AboutImage->setPixmap(AboutPicture());
  AboutImage->setGeometry(0, 0, kWidth, kHeight);
  AboutImage->installEventFilter(this);
  Label1 = new QLabel("v0.90", this);
  Label1->setFont(brv::FormFont("Arial", 11, true, true));
  Label1->setAttribute(Qt::WA_TranslucentBackground);
  Label1->setStyleSheet("color: rgb(235, 238, 245); background: transparent;");
  Label1->adjustSize();
  Label1->move(20, 124);
  // Clicks on the version reach the picture below it.
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TAboutForm::AboutImageClick(QObject*) { SetModalResult(brv::mrOk); }

bool TAboutForm::eventFilter(QObject* watched, QEvent* e) {
  // A click is a left button released over the picture.
  if (watched == AboutImage && e->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() == Qt::LeftButton && AboutImage->rect().contains(m->position().toPoint())) {
      AboutImageClick(AboutImage);
      return true;
    }
  }
  return brv::ModalForm::eventFilter(watched, e);
}
