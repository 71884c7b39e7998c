#pragma once
// The program's 25 windows, created once at start-up in a fixed order, the
// main window first; each window's global pointer is set before its
// constructor runs.
#include "commands/PressKey.h"
#include "commands/Settings.h"
#include "editor/AboutBoxForm.h"
#include "editor/AddFrame.h"
#include "editor/ChooseFrame.h"
#include "editor/DeleteFrames.h"
#include "editor/ExportType.h"
#include "editor/ExtrudeDist.h"
#include "editor/GroundPlanePos.h"
#include "editor/Main.h"
#include "editor/MemoDebug.h"
#include "editor/ModelProperties.h"
#include "editor/MoveFrame.h"
#include "editor/NumericTypeIn.h"
#include "editor/PasteForm.h"
#include "editor/PasteRange.h"
#include "editor/RenameFrame.h"
#include "editor/SaveCamera.h"
#include "editor/SaveProgress.h"
#include "skins/Addskin.h"
#include "skins/GetSkinPosition.h"
#include "skins/ReplaceColors.h"
#include "skins/SkinForm.h"
#include "skins/SkinPainter.h"
#include "skins/SkinResize.h"

namespace brv {

// Creates the 25 windows in their order; the main window is shown by the caller.
void CreateForms();
// Destroys them in the reverse order and clears their global pointers.
void DestroyForms();

}  // namespace brv
