#include "editor/ViewRender.h"

#include <QAction>
#include <QTabWidget>

#include "editor/Main.h"

brv::ViewRenderInputs TMainForm::MakeRenderInputs() const {
  brv::ViewRenderInputs in;
  in.draw2DBackfaces = Draw2DBackfaces->isChecked();
  in.vertTicks = VertTicks->isChecked();
  in.showOrigin = ShowOrigin->isChecked();
  in.selectedFacesNorm = SelectedFacesNorm->isChecked();
  in.allNorm = AllNorm->isChecked();
  in.bonesPage = ToolPageControl->currentWidget() == BonesSheet;
  return in;
}

namespace brv {

void RenderMain2DView(TDIBitmap8& bitmap, uint8_t, const ViewRenderInputs&) {
  if (!bitmap.bits) return;
  bitmap.Clear(8);
  bitmap.DrawRect(0, 0, bitmap.width - 1, bitmap.height - 1, 0);
}

int RenderMain3DView(TDIBitmap8& bitmap, const TViewOptions&, const ViewRenderInputs&) {
  if (!bitmap.bits) return -1;
  bitmap.Clear(8);
  return 0;
}

}  // namespace brv
