/*
 * Shows a message box through SDL, or prints it to standard error when boxes are not modal; each
 * box is first added to a log as "caption: text", which is kept until ClearMessageBoxLog.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>

namespace {
bool modalBoxes = true;
std::vector<std::string> shownBoxes;
}  // namespace

void SetMessageBoxesModal(bool modal) { modalBoxes = modal; }

void PlatformMessageBox(const std::string& caption, const std::string& text, MessageIcon icon) {
  shownBoxes.push_back(caption + ": " + text);
  if (!modalBoxes) {
    fprintf(stderr, "MESSAGEBOX %s: %s\n", caption.c_str(), text.c_str());
    return;
  }
  Uint32 flags = icon == MessageIcon::Error     ? SDL_MESSAGEBOX_ERROR
                 : icon == MessageIcon::Warning ? SDL_MESSAGEBOX_WARNING
                                                : SDL_MESSAGEBOX_INFORMATION;
  // When SDL cannot show the box, it still reaches standard error in the same form as the
  // non-modal path.
  if (SDL_ShowSimpleMessageBox(flags, caption.c_str(), text.c_str(), nullptr) != 0)
    fprintf(stderr, "MESSAGEBOX %s: %s\n", caption.c_str(), text.c_str());
}

const std::vector<std::string>& MessageBoxLog() { return shownBoxes; }
void ClearMessageBoxLog() { shownBoxes.clear(); }
