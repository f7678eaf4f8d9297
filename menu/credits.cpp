/*
 * Draws the credits level every frame and acts on its two items, the web-site line (0) and back
 * (1). Role headings come from texts by index; the names and the music line are fixed strings.
 * Clicks and Enter are not handled here: with itemImmediate cleared, ActivateItem turns them into
 * a fade-out, and the chosen action runs in the one frame that fade passes its midpoint.
 */
#include "menu/credits.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>

#include "app/main_loop.h"
#include "menu/menu.h"
#include "platform/window.h"
#include "services/text_draw.h"
#include "services/texts.h"

namespace {

// Who did what: one name under each role heading (texts 6, 7, 8 and 15).
struct TCreditLine {
  int heading;
  // Baseline of the heading; the name is drawn one unit lower.
  float y;
  const char* name;
};
const TCreditLine kCredits[4] = {
    {6, 20, "Mirek Stanek"},
    {7, 17, "Lucie Hornova"},
    {8, 14, "Tomas Vrana, Petra Kolarova"},
    {15, 11.1f, "Ondrej Blaha"},
};
// Where the music comes from, under its author.
constexpr const char* kMusicSource = "composed for Halvora, Tessary studio 2026";

}  // namespace

void CreditsLevel() {
  for (uint8_t& immediate : itemImmediate) immediate = 0;
  WrapSelection(1);
  float fade = std::fabs(levelFade);

  // Hover selects only once the level is fully shown (levelFade exactly 1, where MainMenuFrame
  // clamps it), so the item that started a fade-out is not replaced while it runs.
  if (!menuKeyboardMode && levelFade == 1) {
    if (PointerIn(3, 8, 4, 7.5f)) menuSelection = 0;
    if (PointerIn(3, 8, 2.5f, 4)) menuSelection = 1;
  }

  textCopies = 12;
  DrawMenuText("Tessary", 2.7f, 22, 1, 0.62f, 0.67f, 0.78f, 0.45f * fade, 0.05f);
  textCopies = 5;
  for (const TCreditLine& credit : kCredits) {
    DrawMenuText(texts[credit.heading], 2, credit.y, 0.8f, 0.75f, 0.7f, 0.67f, 0.45f * fade);
    DrawMenuText(credit.name, 2.5f, credit.y - 1, 0.7f, 0.7f, 0.65f, 0.62f, 0.45f * fade);
  }
  DrawMenuText(kMusicSource, 2.5f, 9.25f, 0.6f, 0.7f, 0.65f, 0.62f, 0.45f * fade);

  bool webSelected = menuSelection == 0;
  float r = webSelected ? 0.9f : 0.5f, g = webSelected ? 0.9f : 0.7f;
  float a = (webSelected ? 0.55f : 0.35f) * fade;
  DrawMenuText(texts[5], 2, 6, 0.9f, r, g, 0.9f, a);
  DrawMenuText(kMakersAddress, 2, 5, 0.8f, r, g, 0.9f, a, 0.021f);
  bool backSelected = menuSelection == 1;
  DrawMenuText(texts[4], 3, 3, 0.9f, backSelected ? 0.9f : 0.5f, backSelected ? 0.9f : 0.7f, 0.9f,
               (backSelected ? 0.55f : 0.35f) * fade);

  DrawLevelPicture(fade);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  if (!AtFadeMidpoint(levelFade)) return;
  if (menuSelection == 0) {
    PlatformOpenURL(kMakersAddress);
    quitRequested = 1;
  } else if (menuSelection == 1) {
    menuLevel = 0;
    menuSelection = 0;
    DeleteLevelPicture();
  }
}
