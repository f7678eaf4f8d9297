/*
 * Runs the main menu's levels and the in-game menu. MainMenuFrame is the per-frame entry: it sets
 * the 40 x 30 projection, draws the backdrop, advances levelFade and calls the current level, then
 * runs the smoke, ActivateItem and ReadMenuKeys. Keys read at the end of one frame therefore reach
 * the level in the next. A level change is a fade: a chosen item sets levelFade to -1, StepFade
 * climbs it by 0.1 per frame, the level acts on menuSelection when it reaches 0, and the new level
 * fades in from there. InGameMenu draws its overlay in a halved projection.
 */
#include "menu/menu.h"

#include <GL/gl.h>

#include <cmath>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/random.h"
#include "assets/textures.h"
#include "assets/trig.h"
#include "menu/credits.h"
#include "menu/options.h"
#include "menu/start_screens.h"
#include "services/status.h"
#include "services/text_draw.h"
#include "services/texts.h"

// Owned by the menus for the whole run; ResetMenus puts back these values.
uint8_t menuLevel = 0;
// An Up from item 0 leaves 255 here, which WrapSelection turns into the last item; kNoSelection
// means no item.
uint8_t menuSelection = 0;
uint8_t menuDelta = 0;
float levelFade = 0.1f;
// Indexed by menuSelection; each level rewrites it every frame before ActivateItem reads it.
uint8_t itemImmediate[6] = {};
uint8_t subScreenShown = 0;
uint8_t subScreenRequested = 0;
// 1 when the right half is fully shown; MainListLevel sets 0 so the play menu's picture fades in
// from nothing.
float subFade = 1.0f;
uint8_t hoveredItem = 0;
// OpenGL texture name; also 0 after a failed load, which makes DrawLevelPicture draw nothing.
uint32_t levelPicture = 0;
float inGameSlide = 0;
TPartOBJ menuParticles;

namespace {

// Slots of menuParticles; InitMenus creates exactly this many.
constexpr int kSmokeSlots = 20;
// The in-game menu's no-item value; any value above 2 counts as none there.
constexpr uint8_t kInGameNone = 100;

// Keys by Windows virtual-key code.
constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Opacity of the current level, so a fade-out from -1 goes from opaque to clear.
float Fade() { return std::fabs(levelFade); }



// Leaves the modelview matrix current and reset, which every drawing call below assumes.
void SetOrtho(double left, double right, double bottom, double top, double nearZ, double farZ) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(left, right, bottom, top, nearZ, farZ);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// The whole texture width, with v running from v1 at y1 to v2 at y2; the logo draws two bands of
// one texture this way.
void TexturedQuad(float x1, float y1, float x2, float y2, float v1, float v2) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, v1);
  glVertex2f(x1, y1);
  glTexCoord2f(1, v1);
  glVertex2f(x2, y1);
  glTexCoord2f(1, v2);
  glVertex2f(x2, y2);
  glTexCoord2f(0, v2);
  glVertex2f(x1, y2);
  glEnd();
}

// The darkened left edge, a white line beside it and the game's logo.
void DrawBackdrop() {
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  // Multiplying blend: the screen is scaled by the vertex colour, darkest at x 0 and unchanged at
  // x 14, where the colour is white.
  glBlendFunc(GL_ZERO, GL_SRC_COLOR);
  glBegin(GL_QUADS);
  glColor3f(0.3f, 0.35f, 0.4f);
  glVertex2f(0, 0);
  glColor3f(1, 1, 1);
  glVertex2f(14, 0);
  glVertex2f(14, 30);
  glColor3f(0.3f, 0.35f, 0.4f);
  glVertex2f(0, 30);
  glEnd();

  // Additive line whose alpha falls from 0.35 to 0 along its length.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glLineWidth(1);
  glBegin(GL_LINES);
  glColor4f(1, 1, 1, 0.35f);
  glVertex2f(1, 23.9f);
  glColor4f(1, 1, 1, 0);
  glVertex2f(13, 23.9f);
  glEnd();

  // Skipped when the logo texture failed to load (name 0).
  if (sharedTextures.menuLogo) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sharedTextures.menuLogo);
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glColor4f(1, 1, 1, 1);
    // The lower 72% of the texture, then its upper band twice, the second copy shifted 0.05 units
    // right.
    TexturedQuad(3, 24.5f, 7, 27.26f, 0, 0.72f);
    TexturedQuad(1, 27, 9, 30, 0.72f, 1);
    TexturedQuad(1.05f, 27, 9.05f, 30, 0.72f, 1);
    glDisable(GL_TEXTURE_2D);
  }
}

// The banner at the lower right, waving in ten strips.
void DrawBanner() {
  // No banner texture: nothing drawn and no texture state changed.
  if (!sharedTextures.banner) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.banner);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, Fade());
  // Shared amplitude of the wave, swinging slowly with the clock.
  float wave = FastSin(gameClock / 18.0);
  glBegin(GL_QUADS);
  for (int k = 0; k < 10; ++k) {
    // The top of strip k uses angle 18k + 33, which is the bottom angle of strip k + 1, so
    // neighbouring strips meet without a gap. For k 0 the bottom edge moves by 0.25 * 0.258 *
    // wave, about 0.065 * wave.
    float bottom = 0.25f * FastSin(18.0 * k + 15) * wave;
    float top = 0.25f * FastSin(18.0 * k + 33) * wave;
    float v1 = k / 10.0f, v2 = (k + 1) / 10.0f;
    glTexCoord2f(0, v1);
    glVertex2f(35 - bottom, float(k));
    glTexCoord2f(1, v1);
    glVertex2f(40 + bottom, float(k));
    glTexCoord2f(1, v2);
    glVertex2f(40 + top, float(k + 1));
    glTexCoord2f(0, v2);
    glVertex2f(35 - top, float(k + 1));
  }
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

// Starts one smoke slot above the banner and tints them all.
void FeedSmoke() {
  // Every slot gets the same tint from two slow sines of the clock, so the whole column changes
  // colour together.
  for (int i = 0; i < kSmokeSlots; ++i)
    SetEmitterColour(menuParticles, i, FastSin(gameClock / 4.0) / 4 + 0.25f,
                     FastSin(gameClock / 7.0) / 2 + 0.65f, 1);
  float wave = FastSin(gameClock / 20.0);
  float emitY = random(25) / 50.0f + 9.6f;
  float emitX = random(41) / 100.0f + 37.3f;
  // The slot passed is gameClock / 3 modulo 20, so advancing clock values walk through all 20
  // slots; the wave sets two of its values, e.g. wave 1 gives 150 and 5.
  StartEmitterEx(menuParticles, int(gameClock / 3 % kSmokeSlots), 2, true,
                 uint16_t(200 - 50 * wave), 0, 0.01f, 0, emitY, emitX, false, false, GL_ONE,
                 GL_SRC_ALPHA, int(12.5f - 7.5f * wave), 255);
}

// Called on every main-menu level, so all slots keep being advanced while only the main list feeds
// new smoke.
void RunSmoke() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.smoke);
  glEnable(GL_BLEND);
  for (int i = 0; i < kSmokeSlots; ++i)
    RunEmitter(menuParticles, i, frameTime, 0, 0, 0.001f, 0, 0.05f, random(21) / 10000.0f - 0.001f);
  glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

// Level 0: play, options, credits, quit.
void MainListLevel() {
  // Every item of this level goes through ActivateItem's fade-out; the switch below acts at its
  // midpoint.
  for (uint8_t& immediate : itemImmediate) immediate = 0;
  WrapSelection(3);
  static const float kItemY[4] = {22, 19, 16, 13};
  // No hover during a fade-out, so the item that started it is still selected for the switch
  // below.
  if (!menuKeyboardMode && levelFade > 0)
    for (uint8_t i = 0; i < 4; ++i)
      if (PointerIn(3, 8, kItemY[i] - 0.5f, kItemY[i] + 1)) menuSelection = i;

  for (uint8_t i = 0; i < 4; ++i) {
    if (i == menuSelection)
      DrawMenuText(texts[i], 3, kItemY[i], 1, 0.9f, 0.9f, 0.9f, 0.6f * Fade());
    else
      DrawMenuText(texts[i], 3, kItemY[i], 1, 0.5f, 0.7f, 0.9f, 0.35f * Fade());
  }
  DrawBanner();
  FeedSmoke();

  if (!AtFadeMidpoint(levelFade)) return;
  switch (menuSelection) {
    case 0:
      menuLevel = 1;
      subFade = 0;
      LoadLevelPicture("tex\\interface\\redmoon.jpg");
      directPlanetStart = 0;
      break;
    case 1:
      menuLevel = 2;
      // Preselects the options level's item 5 (credits: item 1 below). In pointer mode
      // MainMenuFrame replaces it with kNoSelection a frame later, so only keyboard users keep it.
      menuSelection = 5;
      LoadLevelPicture("tex\\interface\\bcola.jpg");
      break;
    case 2:
      menuLevel = 3;
      menuSelection = 1;
      LoadLevelPicture("tex\\interface\\beton.jpg");
      break;
    case 3:
      quitRequested = 1;
      break;
    default:
      break;
  }
}

// What choosing an item of the play menu's left column does.
void ChoosePlayItem(uint8_t item) {
  switch (item) {
    case 0:
      if (subScreenRequested != 1) subScreenRequested = 1;
      break;
    case 1:
      // The saved-game slots come with their own screen; until then the
      // right half only switches to it.
      subScreenRequested = 2;
      saveSlot = 255;
      break;
    case 2:
      // The screen's loading runs once per request, not again each time the item is clicked while
      // it is already requested.
      if (subScreenRequested == 3) break;
      subScreenRequested = 3;
      // Each of the four weapon slots gets the type equal to its index before the best score and
      // preview ship load.
      for (uint8_t slot = 0; slot < 4; ++slot) status.weapons[slot].type = slot;
      ReadBestScore(false);
      LoadPreviewShip();
      break;
    case 3:
      if (subScreenRequested == 4) break;
      subScreenRequested = 4;
      ReadBestScore(true);
      OpenPlanetList();
      break;
    default:
      break;
  }
}

void DrawRightHalf() {
  // Screens 0, 255 and any other value show the level picture at the product of both opacities:
  // subFade 0.5 on a fully shown level gives 0.5.
  switch (subScreenShown) {
    case 1: NewGameScreen(); break;
    case 2: break;  // saved-game slots: drawn by their own screen once it exists
    case 3: SpaceBattleScreen(); break;
    case 4: PlanetBattleScreen(); break;
    default: DrawLevelPicture(std::fabs(subFade) * Fade()); break;
  }
  // Puts back the blending, texturing, lighting and depth state the rest of the frame draws with,
  // whatever the sub-screen changed.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
}

// Level 1: the play menu's left column and the start screen on the right.
void PlayLevel() {
  // Items 0 to 3 are handled below by ChoosePlayItem; only back (4) is left to ActivateItem's
  // fade-out.
  static const uint8_t kImmediate[6] = {1, 1, 1, 1, 0, 0};
  for (int i = 0; i < 6; ++i) itemImmediate[i] = kImmediate[i];
  WrapSelection(4);
  // Cleared before the right half draws, so only a message set again during this frame remains.
  statusMessage.clear();

  static const float kItemY[5] = {21, 19.5f, 13, 11.5f, 5};
  static const float kHoverBottom[5] = {20.5f, 19, 12.5f, 11, 4};
  static const float kHoverTop[5] = {22, 20.5f, 14, 12.5f, 6};
  if (!menuKeyboardMode && levelFade > 0)
    for (uint8_t i = 0; i < 5; ++i)
      if (PointerIn(3, 8, kHoverBottom[i], kHoverTop[i])) menuSelection = i;

  // The right half's own fade, one step per frame up to 1.
  if (subFade < 1) subFade = StepFade(subFade);
  // A new request fades the current screen out only once its fade-in has passed 0.5; a request
  // made earlier waits for that.
  if (subScreenRequested != subScreenShown && subFade > 0.5f) subFade = -1;
  // At the midpoint the right half switches, and the same fade then brings the new screen in.
  if (AtFadeMidpoint(subFade)) subScreenShown = subScreenRequested;

  DrawMenuText(texts[18], 2.5f, 23, 1, 0.7f, 0.8f, 1, 0.5f * Fade());
  DrawMenuText(texts[21], 2.5f, 15, 1, 0.7f, 0.8f, 1, 0.5f * Fade());
  static const uint8_t kTextOf[5] = {19, 20, 22, 23, 4};
  for (uint8_t i = 0; i < 5; ++i) {
    // Back sits at the headings' x, left of the other items.
    float x = i == 4 ? 2.5f : 3;
    if (i == menuSelection)
      DrawMenuText(texts[kTextOf[i]], x, kItemY[i], 0.9f, 0.9f, 0.9f, 0.9f, 0.6f * Fade());
    else
      DrawMenuText(texts[kTextOf[i]], x, kItemY[i], 0.9f, 0.5f, 0.7f, 0.9f, 0.35f * Fade());
  }

  // The screen on the right gets the first chance at a click.
  DrawRightHalf();

  // A click counts only in pointer mode and Enter only in keyboard mode; each is consumed before
  // the item acts.
  if (menuSelection < 4 && levelFade > 0) {
    if (!menuKeyboardMode && leftButton) {
      leftButton = 0;
      ChoosePlayItem(menuSelection);
    } else if (menuKeyboardMode && keys[kEnter]) {
      keys[kEnter] = 0;
      ChoosePlayItem(menuSelection);
    }
  }

  // Back, at the fade's midpoint: releases the level picture and the start screens and clears the
  // right half's request.
  if (AtFadeMidpoint(levelFade) && menuSelection == 4) {
    menuLevel = 0;
    subFade = -1;
    subScreenRequested = 0;
    DeleteLevelPicture();
    FreeStartScreens();
  }
}

// The in-game menu's choices.
void ChooseInGameItem(uint8_t item) {
  switch (item) {
    case 0:
      keys[kEscape] = 1;  // the main loop closes the menu exactly as for Escape
      break;
    case 1:
      // The save screen comes with the saved-game slots; it takes the
      // keyboard for the name while textEntryActive is set.
      textEntryActive = 1;
      break;
    case 2:
      leaveModeRequested = 1;
      // Closed here: the next game would otherwise start with the menu open
      // and the world paused.
      inGameMenuOpen = 0;
      break;
    default:
      break;
  }
}

}  // namespace

// Values below 1 keep climbing; MainMenuFrame clamps levelFade at 1 and PlayLevel stops stepping
// subFade once it reaches 1.
float StepFade(float fade) {
  fade += 0.1f;
  return std::fabs(fade) < 0.05f ? 0.0f : fade;
}

void DrawMenuText(std::string_view text, float x, float y, float scale, float r, float g, float b,
                  float a, float glow) {
  // Scaling z by 0 flattens the text into the menu plane; the push and pop keep the caller's
  // matrix.
  glPushMatrix();
  glTranslatef(x, y, 0);
  glScalef(scale, scale, 0);
  glColor4f(r, g, b, a);
  DrawTextGlow(text, glow);
  glPopMatrix();
}

bool PointerIn(float x1, float x2, float y1, float y2) {
  // pointerYUp runs upward like the menu's y, so boxes use the drawing's coordinates; the edges
  // themselves are outside.
  return pointerX > x1 && pointerX < x2 && pointerYUp > y1 && pointerYUp < y2;
}

// Values from 128 up come from an Up past item 0 (0 - 1 = 255) and become lastItem, except
// kNoSelection; a Down past the end wraps to 0. With lastItem 3: 255 gives 3, 4 gives 0, 246
// stays.
void WrapSelection(uint8_t lastItem) {
  if (menuSelection >= 128) {
    if (menuSelection != kNoSelection) menuSelection = lastItem;
  } else if (menuSelection > lastItem) {
    menuSelection = 0;
  }
}

void ReadMenuKeys() {
  // menuDelta lasts one frame: cleared here and set again only by Left or Right.
  menuDelta = 0;
  if (keys[kUp]) {
    keys[kUp] = 0;
    // The first Up in pointer mode enters keyboard mode at 0 and steps to 255, the last item after
    // WrapSelection; the first Down only selects item 0.
    if (!menuKeyboardMode) {
      menuKeyboardMode = 1;
      menuSelection = 0;
    }
    menuSelection -= 1;
  }
  if (keys[kDown]) {
    keys[kDown] = 0;
    if (menuKeyboardMode) {
      menuSelection += 1;
    } else {
      menuKeyboardMode = 1;
      menuSelection = 0;
    }
  }
  if (keys[kLeft]) {
    keys[kLeft] = 0;
    menuKeyboardMode = 1;
    // 255 is -1 in the uint8_t; OptionStep reads it as a step down.
    menuDelta = 255;
  }
  if (keys[kRight]) {
    keys[kRight] = 0;
    menuKeyboardMode = 1;
    menuDelta = 1;
  }
}

void ActivateItem() {
  // While the play menu fades out with item 0 selected, the flash follows the fade: levelFade -0.6
  // gives flashLevel 0.4, rising to 0.9 in the last frame before the midpoint.
  if (levelFade < 0 && menuSelection == 0 && menuLevel == 1) {
    flashColor[0] = 0.2f;
    flashColor[1] = 0.1f;
    flashColor[2] = 0.15f;
    flashLevel = levelFade + 1;
  }
  // The bound keeps kNoSelection and other large values from indexing itemImmediate; immediate
  // items are the level's own business.
  bool chosenItem = menuSelection < 6 && !itemImmediate[menuSelection];
  // A click starts the fade-out only on a level that is fading in or shown, and fades the right
  // half out too when it is not already fading out.
  if (!menuKeyboardMode && leftButton && chosenItem && levelFade > 0) {
    leftButton = 0;
    levelFade = -1;
    if (subFade > 0) subFade = -1;
  }
  if (keys[kEnter]) {
    keys[kEnter] = 0;
    // The first Enter in pointer mode only switches to keyboard mode.
    if (!menuKeyboardMode) {
      menuKeyboardMode = 1;
    } else if (chosenItem) {
      if (levelFade > 0) levelFade = -1;
      if (subFade > 0) subFade = -1;
    }
  }
}

void InitMenus() {
  menuParticles.scale = 2.5f;
  InitParticles(menuParticles, kSmokeSlots, 20);
}

void FreeMenus() {
  FreeParticles(menuParticles);
  DeleteLevelPicture();
}

void ResetMenus() {
  // The particle object is left as it is.
  DeleteLevelPicture();
  menuLevel = 0;
  menuSelection = 0;
  menuDelta = 0;
  levelFade = 0.1f;
  for (uint8_t& immediate : itemImmediate) immediate = 0;
  subScreenShown = subScreenRequested = 0;
  subFade = 1;
  hoveredItem = 0;
  inGameSlide = 0;
}

void LoadLevelPicture(const char* fileName) {
  // The old texture goes first, so a failed load leaves levelPicture 0 and nothing is drawn.
  DeleteLevelPicture();
  ReadJpegMaskedTexture(fileName, levelPicture, GL_LINEAR, GL_LINEAR);
}

void DeleteLevelPicture() {
  // Repeated calls do nothing after the first, because the name is zeroed.
  if (!levelPicture) return;
  glDeleteTextures(1, &levelPicture);
  levelPicture = 0;
}

void DrawLevelPicture(float alpha) {
  if (!levelPicture) return;
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, levelPicture);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(1, 1, 1, alpha);
  // Covers x 16..40 and y 3..27, the right part of the 40 x 30 screen, with the whole texture.
  TexturedQuad(16, 3, 40, 27, 0, 1);
  glDisable(GL_TEXTURE_2D);
}

void MainMenuFrame() {
  glDisable(GL_DEPTH_TEST);
  // In pointer mode the selection is cleared each frame and rebuilt by the level's hover tests, so
  // moving off an item deselects it; while levelFade is 0 or below it is kept.
  if (!menuKeyboardMode && levelFade > 0) menuSelection = kNoSelection;

  SetOrtho(0, 40, 0, 30, 40, -40);
  DrawBackdrop();

  // Until the fade has reached 1, clicks and Enter are dropped, so nothing can be chosen while a
  // level fades in or out.
  if (levelFade >= 1) {
    levelFade = 1;
  } else {
    levelFade = StepFade(levelFade);
    leftButton = 0;
    keys[kEnter] = 0;
  }

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // An unknown level falls back to the main list.
  switch (menuLevel) {
    case 0: MainListLevel(); break;
    case 1: PlayLevel(); break;
    case 2: OptionsLevel(); break;
    case 3: CreditsLevel(); break;
    default: menuLevel = 0; break;
  }

  // ActivateItem sees the clicks and Enter the level left unconsumed; ReadMenuKeys runs last, so
  // its selection and menuDelta reach the level next frame.
  RunSmoke();
  ActivateItem();
  ReadMenuKeys();
  glColor4f(1, 1, 1, 1);
}

void InGameMenuInput() {
  // The in-game projection is the 40 x 30 screen halved around its centre: pointerX 36 gives mx 8,
  // inside the item column 6.5..9.5.
  float mx = (pointerX - 20) / 2, my = (pointerYUp - 15) / 2;
  if (!menuKeyboardMode) menuSelection = kInGameNone;
  uint8_t hovered = kInGameNone;
  if (mx > 6.5f && mx < 9.5f) {
    if (my > -3.7f && my < -2.7f) hovered = 0;
    if (my > -5.2f && my < -4.2f) hovered = 1;
    if (my > -6.7f && my < -5.7f) hovered = 2;
  }
  if (!menuKeyboardMode) menuSelection = hovered;

  if (keys[kUp]) {
    keys[kUp] = 0;
    // The first Up selects the last item (0 wraps to 2) and the first Down item 0; after that both
    // cycle through 0..2.
    if (!menuKeyboardMode || menuSelection > 2) {
      menuKeyboardMode = 1;
      menuSelection = 0;
    }
    menuSelection = menuSelection == 0 ? 2 : menuSelection - 1;
  }
  if (keys[kDown]) {
    keys[kDown] = 0;
    if (!menuKeyboardMode || menuSelection > 2) {
      menuKeyboardMode = 1;
      menuSelection = 0;
    } else {
      menuSelection = menuSelection == 2 ? 0 : menuSelection + 1;
    }
  }

  // A click acts on the item under the pointer even in keyboard mode; Enter acts on the keyboard
  // selection, or otherwise enters keyboard mode at item 0.
  if (leftButton && hovered <= 2) {
    ChooseInGameItem(hovered);
  } else if (keys[kEnter]) {
    if (menuKeyboardMode && menuSelection <= 2) {
      ChooseInGameItem(menuSelection);
    } else {
      menuKeyboardMode = 1;
      menuSelection = 0;
    }
  }
  // Both are consumed every frame the menu takes input, whether or not an item was chosen.
  keys[kEnter] = 0;
  leftButton = 0;
}

void InGameMenu() {
  if (!inGameMenuOpen) {
    // While closed the slide runs back in steps of 0.1, so the next opening slides in again.
    if (inGameSlide > 0) inGameSlide -= 0.1f;
    return;
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  SetOrtho(-10, 10, -7.5, 7.5, 1, -1);
  if (!menuKeyboardMode) menuSelection = kInGameNone;
  if (textEntryActive) return;  // the save screen's turn (saved-game slots)

  InGameMenuInput();
  if (!inGameMenuOpen) return;  // "leave" was chosen

  // Slide-in of 0.1 per frame, capped at 1.
  if (inGameSlide < 1) inGameSlide = std::fmin(inGameSlide + 0.1f, 1.0f);
  // Top of the panel: slide 0 gives -7 (no panel), 0.5 gives -5, 1 gives -3, just above item 0's
  // text.
  float top = 4 * inGameSlide - 7;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  // A solid panel from the bottom up to top, then a 0.5-unit band above it that fades to clear.
  glBegin(GL_QUADS);
  glColor4f(0.55f, 0.6f, 0.65f, 0.9f * inGameSlide);
  glVertex2f(6.5f, -7);
  glVertex2f(9.5f, -7);
  glVertex2f(9.5f, top);
  glVertex2f(6.5f, top);
  glVertex2f(6.5f, top);
  glVertex2f(9.5f, top);
  glColor4f(0.55f, 0.6f, 0.65f, 0);
  glVertex2f(9.5f, top + 0.5f);
  glVertex2f(6.5f, top + 0.5f);
  glEnd();

  static const float kItemY[3] = {-3.5f, -5, -6.5f};
  // Continue, save and leave; leave reuses the main list's quit text.
  static const int kTextOf[3] = {197, 198, 3};
  for (uint8_t i = 0; i < 3; ++i) {
    glPushMatrix();
    glTranslatef(8, kItemY[i], 0);
    glScalef(0.48f, 0.48f, 0);
    if (i == menuSelection)
      glColor4f(1, 1, 1, 0.25f * inGameSlide);
    else
      glColor4f(0.8f, 0.85f, 0.85f, 0.25f * inGameSlide);
    // Centred on x 8, the middle of the panel.
    DrawTextGlowCentred(texts[kTextOf[i]], 0.025f);
    glPopMatrix();
  }
  glColor4f(1, 1, 1, 1);
}
