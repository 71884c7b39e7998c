// Members of the main window that the later commands build out (the
// play-back ranges). Until then they do the least that keeps the start-up,
// the messages and the close sequence whole.
#include "editor/Main.h"

void TMainForm::UpdateFrameRangeControls() {}
