#pragma once
// The bodies of the main window's commands that are more than a click on a
// menu item or button: the window's menu handlers run them too.

// Undo and Redo of the model edits: the working vertices are stored into the
// current frame before the step (the steps act on the frames) and set from it
// afterwards; the main window repaints once the handler has returned. 1.
int UndoCommand();
int RedoCommand();

// Copy Selected: the whole model with the working vertices stored into the
// current frame, and the selection mode, become the clipboard; the paste
// items are enabled from then on. 1.
int CopyCommand();
