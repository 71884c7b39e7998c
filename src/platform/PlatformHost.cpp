#include "platform/PlatformHost.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

namespace brv {

// Starts from the quiet host's default base folder until the editor sets its own.
PlatformHost::PlatformHost() : previous_(&CurrentHost()), basePath_(CurrentHost().BasePath()) {
  SetHost(this);
}

PlatformHost::~PlatformHost() {
  if (&CurrentHost() == this) SetHost(previous_ == this ? nullptr : previous_);
}

int PlatformHost::Message(const std::string& text, const std::string& caption, int buttons) {
  return MessageBox(text, caption, buttons);
}

std::optional<std::string> PlatformHost::FileDialog(const FileDialogRequest& request) {
  return ShowFileDialog(request);
}

}  // namespace brv
