// The game's message-box path: caption and text in code page 1250, as the
// loaders build them from file names and fixed texts.
#pragma once

#include <string_view>

#include "platform/message_box.h"

void GameMessageBox(std::string_view caption, std::string_view text,
                    MessageIcon icon = MessageIcon::Error);
