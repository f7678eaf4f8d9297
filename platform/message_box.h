// Message boxes. Captions and texts arrive in UTF-8; the game-side wrapper
// (assets/message_box.h) converts from the game's code page 1250.
//
// In the test harness (--no-modal) a box never blocks: it is printed to
// standard error as "MESSAGEBOX caption: text" and recorded for the dump.
#pragma once

#include <string>
#include <vector>

enum class MessageIcon { Error, Warning, Information };

void SetMessageBoxesModal(bool modal);
void PlatformMessageBox(const std::string& caption, const std::string& text, MessageIcon icon);

// Every box shown since start (or since ClearMessageBoxLog), as "caption: text".
const std::vector<std::string>& MessageBoxLog();
void ClearMessageBoxLog();
