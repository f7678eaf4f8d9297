#include "services/text_draw.h"

#include <GL/gl.h>

#include <string>

#include "assets/codepage.h"
#include "assets/info_list.h"
#include "assets/message_box.h"
#include "assets/trig.h"
#include "platform/files.h"
#include "services/music.h"

uint32_t fontLists = 0;
GlyphMetrics glyphMetrics[kFontGlyphs];
uint8_t textCopies = 5;

namespace {

constexpr float kExtrusion = 0.2f;
const char* const kFontFile = "font.ttf";

// Calls one list per byte. The list base is saved and restored so other
// users of glCallLists keep theirs.
void CallGlyphs(std::string_view text) {
  glPushAttrib(GL_LIST_BIT);
  glListBase(fontLists);
  glCallLists(GLsizei(text.size()), GL_UNSIGNED_BYTE, text.data());
  glPopAttrib();
}

bool CanDraw(std::string_view text) { return fontLists != 0 && !text.empty(); }

// Each copy is drawn from the same place: the matrix is restored after it.
void DrawCopies(std::string_view text, float radius) {
  int copies = textCopies;
  for (int i = 0; i < copies; ++i) {
    double angle = double(i) * 360.0 / copies;
    glPushMatrix();
    glTranslatef(FastSin(angle) * radius, FastCos(angle) * radius, 0);
    CallGlyphs(text);
    glPopMatrix();
  }
}

}  // namespace

void BuildFont() {
  if (fontLists != 0) DeleteFont();
  fontLists = glGenLists(kFontGlyphs);
  if (fontLists == 0) return;  // no context: nothing can be drawn anyway
  if (!BuildOutlineFont(ResolvePath(kFontFile), fontLists, kExtrusion, glyphMetrics)) {
    // The reserved lists stay empty, so text draws nothing and the game goes on.
    static const std::string text =
        Cp1250FromUtf8("Nelze načíst písmo font.ttf - Cannot load the font font.ttf");
    GameMessageBox("Font", text);
  }
}

void DeleteFont() {
  if (fontLists != 0) glDeleteLists(fontLists, kFontGlyphs);
  fontLists = 0;
  for (GlyphMetrics& m : glyphMetrics) m = GlyphMetrics{};
}

float TextWidth(std::string_view text) {
  float width = 0;
  for (char c : text) width += glyphMetrics[uint8_t(c)].blackBoxX;
  return width;
}

void DrawText(std::string_view text) {
  if (!CanDraw(text)) return;
  glTranslatef(-TextWidth(text) / 2, 0, 0);
  CallGlyphs(text);
}

void DrawTextPlain(std::string_view text) {
  if (CanDraw(text)) CallGlyphs(text);
}

void DrawTextGlow(std::string_view text, float radius) {
  if (CanDraw(text)) DrawCopies(text, radius);
}

void DrawTextGlowCentred(std::string_view text, float radius) {
  if (!CanDraw(text)) return;
  glTranslatef(-TextWidth(text) / 2, 0, 0);
  DrawCopies(text, radius);
}

void DrawTextSpaced(std::string_view text, float spacing) {
  if (!CanDraw(text)) return;
  float width = TextWidth(text) + spacing * float(text.size() - 1);
  glTranslatef(-width / 2, 0, 0);
  for (char c : text) {
    glCallList(fontLists + uint8_t(c));
    glTranslatef(spacing, 0, 0);
  }
}

void ShowInfoMessage(std::string_view text, float duration, bool noRepeat) {
  PlayInfoSound();
  PushInfo(infoList, text, noRepeat, duration);
}
