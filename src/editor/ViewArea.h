#pragma once
// The main window's client area: it holds the side and bottom panels and shows
// the views as they were last copied to the screen.
#include <QWidget>

class TMainForm;

namespace brv {

class ViewArea : public QWidget {
 public:
  explicit ViewArea(TMainForm* form);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TMainForm* form_;
};

}  // namespace brv
