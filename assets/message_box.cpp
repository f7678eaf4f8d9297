/*
 * Converts the caption and text from code page 1250 to UTF-8 for the platform box.
 */
#include "assets/message_box.h"

#include "assets/codepage.h"

void GameMessageBox(std::string_view caption, std::string_view text, MessageIcon icon) {
  PlatformMessageBox(Utf8FromCp1250(caption), Utf8FromCp1250(text), icon);
}
