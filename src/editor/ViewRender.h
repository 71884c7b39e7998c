#pragma once
// What the main window hands the renderers for one view: its display switches
// and the editor state they read.
#include <cstdint>

class TDIBitmap8;
struct TViewOptions;

namespace brv {

struct ViewRenderInputs {
  bool draw2DBackfaces = true;
  bool vertTicks = false;
  bool showOrigin = false;
  bool selectedFacesNorm = false;
  bool allNorm = false;
  bool bonesPage = false;
};

// Draws one orthographic view of MainModel.
void RenderMain2DView(TDIBitmap8& bitmap, uint8_t view, const ViewRenderInputs& in);
// Draws the 3D view of MainModel; returns the milliseconds it took, or -1.
int RenderMain3DView(TDIBitmap8& bitmap, const TViewOptions& options, const ViewRenderInputs& in);

}  // namespace brv
