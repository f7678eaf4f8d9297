// The 3D text font and the ways of drawing text with it, and the information
// message (text plus its sound).
//
// Texts are code page 1250 bytes, one glyph per byte. Glyphs are extruded
// outlines sized in em units (a line is about 1 unit high), placed and scaled
// by the current model-view matrix. Each glyph moves the matrix on by its
// advance, so after a draw the matrix stands behind the text (and, for the
// centred variants, also keeps the centring shift); callers that need the old
// position push and pop around the call. Until BuildFont has succeeded every
// draw does nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/outline_font.h"

// The font's state. Owned by this module: set by BuildFont, cleared by
// DeleteFont; nothing else writes them.
extern uint32_t fontLists;  // first of 256 display lists, one per byte; 0 = no font
extern GlyphMetrics glyphMetrics[kFontGlyphs];  // all zero for byte 255 and blanks
// Copies drawn by the glow variants. Callers set it before drawing and put
// it back to 5 (its start value) afterwards.
extern uint8_t textCopies;

// Builds the font from "font.ttf" in the game folder. When the file is
// missing or unusable a message box says so and text draws nothing.
void BuildFont();
void DeleteFont();

// Sum of the black-box widths of the text's glyphs: the width the centred
// variants shift left by half of.
float TextWidth(std::string_view text);

// Centred: shifts left by half of TextWidth, then draws. An empty text
// neither draws nor shifts.
void DrawText(std::string_view text);
void DrawTextPlain(std::string_view text);  // at the current position
// textCopies copies on a circle of the given radius: copy i is displaced by
// (sin θ, cos θ) x radius with θ = i x 360 / textCopies degrees, so the first
// one sits straight above. The matrix is kept between copies. Needs the
// lookup trigonometry (BuildTrigTables).
void DrawTextGlow(std::string_view text, float radius);
void DrawTextGlowCentred(std::string_view text, float radius);
// Centred (by TextWidth plus the spacing between the glyphs) with `spacing`
// extra units after each glyph's advance: the message line and map labels.
void DrawTextSpaced(std::string_view text, float spacing);

void ShowInfoMessage(std::string_view text, float duration, bool noRepeat);
