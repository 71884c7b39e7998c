#pragma once
// Message boxes with the Windows button sets and results (MB_OK ... and
// IDOK ... of model/Host.h). Every box of the program goes through
// brv::MessageBox, so a test can replace the answerer and read what was asked.
#include <functional>
#include <string>

#include "model/Host.h"

namespace brv {

// Answers a box in place of the user: gets the text, the caption and the
// button set, returns the Windows result.
using MessageAnswerer =
    std::function<int(const std::string& text, const std::string& caption, int buttons)>;

// Shows a modal message box owned by the active window and returns IDOK,
// IDCANCEL, IDYES or IDNO. A box closed without a button gives IDCANCEL where
// the set has Cancel, IDOK for MB_OK and IDNO for MB_YESNO.
int MessageBox(const std::string& text, const std::string& caption, int buttons = MB_OK);

// Installs an answerer in place of the real box (an empty one restores the
// real box); returns the one it replaces.
MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer);

}  // namespace brv
