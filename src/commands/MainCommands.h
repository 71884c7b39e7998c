#pragma once
// The bodies of the main window's commands that are more than a click on a
// menu item or button: the window's menu handlers run them too.

// Undo and Redo of the model edits: the working vertices are stored into the
// current frame before the step (the steps act on the frames) and set from it
// afterwards; the main window repaints once the handler has returned. 1.
int UndoCommand();
int RedoCommand();
