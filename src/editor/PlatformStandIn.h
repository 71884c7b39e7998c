#pragma once
// Temporary: the few platform services the main window needs, until the
// platform layer provides them.
#include <QImage>


class QKeyEvent;
class TDIBitmap8;

namespace brv {

// Windows virtual-key code of a key event; 0 for an unknown key.
int VirtualKeyFromQt(const QKeyEvent& e);

// Copies a bitmap into an image at (x, y) through its colour table.
void DrawDib(const TDIBitmap8& bitmap, QImage& target, int x, int y);

}  // namespace brv
