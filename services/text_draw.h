// The 3D text font and the four ways of drawing text with it, and the
// information message (text plus its sound).
#pragma once

#include <cstdint>
#include <string_view>

extern uint8_t textCopies;  // copies drawn by the glow variants; callers set it

void BuildFont();
void DeleteFont();
void DrawText(std::string_view text);       // centred on the current position
void DrawTextPlain(std::string_view text);  // at the current position
void DrawTextGlow(std::string_view text, float radius);
void DrawTextGlowCentred(std::string_view text, float radius);
// Draws text centred with extra spacing between letters (the message line).
void DrawTextSpaced(std::string_view text, float spacing);

void ShowInfoMessage(std::string_view text, float duration, bool noRepeat);
