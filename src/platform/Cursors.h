#pragma once
// Cursors: the twelve custom cursors of the editing windows (drawn here), the
// form library's screen cursor with its hourglass, and the cursor wrap that
// lets a drag go on past the edge of the screen.
#include <QCursor>
#include <QImage>
#include <QPoint>

namespace brv {

// Cursor ids as the program names them: the form library's built-in cursors
// it uses, and the custom cursors installed at start-up.
enum CursorId : int {
  crDefault = 0,
  crArrow = -2,
  crCross = -3,
  crHourGlass = -11,
  ARROWNORM = -21,     // every tool without a cursor of its own
  ARROWMINUS = -22,    // Select with Alt held: deselect
  ARROWROTATE = -23,   // Rotate
  ARROWSCALE = -24,    // Scale
  ARROWMOVE = -25,     // Move
  ARROWPAN = -26,      // Pan the views / the painter's camera
  ARROWSELECT = -27,   // Select
  ARROWTRI = -28,      // Build Face
  ARROWVERT = -29,     // Create Vertex
  ARROWORIGIN = -30,   // the origin
  ARROWDRAW = -31,     // the painter's brush
  ARROWDROPPER = -32,  // the painter's colour pick (Alt held)
};

// Builds the twelve custom cursors (once; later calls do nothing).
void InstallCustomCursors();
// The cursor of an id: a custom one (installed on first use), a built-in one,
// or the arrow for an id it does not know.
QCursor ScreenCursor(int id);
// The image of a custom cursor and its hot spot; a null image for other ids.
QImage CustomCursorImage(int id, QPoint* hotSpot = nullptr);

// The screen's cursor over every window of the program: crDefault lets each
// window show its own cursor; any other id (crHourGlass: Qt's wait cursor)
// shows that cursor everywhere until it is set back to crDefault.
void SetScreenCursor(int id);
int ScreenCursorId();

// Shows the hourglass for its lifetime (also when an exception ends the work).
class ScopedHourglass {
 public:
  ScopedHourglass();
  ~ScopedHourglass();
  ScopedHourglass(const ScopedHourglass&) = delete;
  ScopedHourglass& operator=(const ScopedHourglass&) = delete;

 private:
  int previous_;
};

// The cursor wrap of a drag: when the cursor at globalPos touches an edge of
// its screen (right, bottom, left, top, tested in that order, only the first
// that matches), it is moved to 2 pixels inside the opposite edge. Returns
// how far it was moved, to be added to the event's point and to the drag's
// previous point so the drag goes on without a jump; (0, 0) when it did not
// touch an edge or the windowing system refused to move it.
QPoint WrapCursorAtScreenEdge(const QPoint& globalPos);

}  // namespace brv
