#include "services/text_draw.h"

#include "assets/info_list.h"
#include "services/music.h"

uint8_t textCopies = 5;

// The outline font is not built yet: text draws nothing until it is.
void BuildFont() {}
void DeleteFont() {}
void DrawText(std::string_view) {}
void DrawTextPlain(std::string_view) {}
void DrawTextGlow(std::string_view, float) {}
void DrawTextGlowCentred(std::string_view, float) {}
void DrawTextSpaced(std::string_view, float) {}

void ShowInfoMessage(std::string_view text, float duration, bool noRepeat) {
  PlayInfoSound();
  PushInfo(infoList, text, noRepeat, duration);
}
