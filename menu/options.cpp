/*
 * Draws the options level and changes the settings it shows: language, particle amount, background
 * effects, sound and music volume, then back. A left click or Enter cycles a setting forward, a
 * right click backward, and Left or Right steps it without wrapping; volumes move in tens between
 * 0 (off) and 100. Back is the one item left to ActivateItem's fade-out, and at that fade's
 * midpoint the settings are written and the main list returns.
 */
#include "menu/options.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "app/main_loop.h"
#include "menu/menu.h"
#include "platform/audio.h"
#include "services/music.h"
#include "services/settings.h"
#include "services/texts.h"

namespace {

constexpr int kEnter = 13;

// Sound volume 0 turns the sounds off.
void AfterSoundChange() { soundEnabled = soundVolume != 0; }

// Music volume 0 stops both streams; coming back from 0 (`fromZero`) makes
// the next music update start a track again.
void AfterMusicChange(bool fromZero) {
  if (musicVolume == 0) {
    musicEnabled = 0;
    BASS_ChannelStop(musicStreams[0]);
    BASS_ChannelStop(musicStreams[1]);
    return;
  }
  musicEnabled = 1;
  if (fromZero) musicLastMenuState = 255;
}

// Keeps the particle amount in 0..2 and wraps: 3 gives 0, -1 gives 2.
int8_t WrapParticles(int value) { return int8_t(value > 2 ? 0 : value < 0 ? 2 : value); }

// "<label> : 40%" or "<label> : OFF" into `line`.
const char* VolumeLine(char* line, size_t size, const std::string& label, int volume) {
  // snprintf cuts a long label to the buffer's size.
  if (volume == 0)
    snprintf(line, size, "%s : OFF", label.c_str());
  else
    snprintf(line, size, "%s : %d%%", label.c_str(), volume);
  return line;
}

void DrawOption(const char* text, uint8_t item, float x, float y, float scale) {
  float fade = std::fabs(levelFade);
  // The selected item is brightest; back gets a lighter blue than the settings.
  if (item == menuSelection)
    DrawMenuText(text, x, y, scale, 0.9f, 0.9f, 0.9f, 0.55f * fade);
  else if (item == kOptionBack)
    DrawMenuText(text, x, y, scale, 0.6f, 0.75f, 0.9f, 0.35f * fade);
  else
    DrawMenuText(text, x, y, scale, 0.5f, 0.7f, 0.9f, 0.35f * fade);
}

void DrawHeading(const std::string& text, float x, float y, float scale) {
  DrawMenuText(text, x, y, scale, 0.7f, 0.8f, 1, 0.5f * std::fabs(levelFade));
}

// Hover boxes per item: x1, x2, y1, y2.
const float kHoverBox[6][4] = {
    {2, 8, 21.5f, 23}, {2, 8, 18.5f, 19.5f}, {2, 8, 17.5f, 18.5f},
    {3, 8, 14.5f, 15.5f}, {3, 8, 13.5f, 14.5f}, {3, 8, 2.5f, 4},
};

}  // namespace

void OptionLeftClick(uint8_t item) {
  switch (item) {
    case kOptionLanguage:
      SwitchLanguage();
      break;
    case kOptionParticles:
      particleAmount = WrapParticles(particleAmount + 1);
      break;
    case kOptionBackground:
      backgroundEffects = !backgroundEffects;
      break;
    case kOptionSound:
      // 100 + 10 wraps to 0 (off); a value off the tens such as 95 wraps too, since 105 > 100.
      soundVolume = int8_t(soundVolume + 10 > 100 ? 0 : soundVolume + 10);
      AfterSoundChange();
      break;
    case kOptionMusic:
      musicVolume = int8_t(musicVolume + 10 > 100 ? 0 : musicVolume + 10);
      // After the step, a value of 10 or less means it came from 0 (0 -> 10); a wrap to 0 takes
      // the musicVolume 0 branch instead.
      AfterMusicChange(musicVolume <= 10);
      break;
    default:
      break;
  }
}

void OptionRightClick(uint8_t item) {
  switch (item) {
    case kOptionParticles:
      particleAmount = WrapParticles(particleAmount - 1);
      break;
    case kOptionSound:
      // Below 0 wraps to 100: 0 - 10 gives 100.
      soundVolume = int8_t(soundVolume - 10 < 0 ? 100 : soundVolume - 10);
      AfterSoundChange();
      break;
    case kOptionMusic:
      musicVolume = int8_t(musicVolume - 10 < 0 ? 100 : musicVolume - 10);
      // Stepping down by ten within 0..100, only the wrap from 0 ends above 91, so that is the
      // case that counts as coming from zero.
      AfterMusicChange(musicVolume > 91);
      break;
    default:
      break;
  }
}

void OptionStep(uint8_t item, uint8_t delta) {
  // Any delta other than Left (255) or Right (1) does nothing.
  if (delta != 1 && delta != 255) return;
  int step = delta == 1 ? 1 : -1;
  switch (item) {
    case kOptionParticles:
      particleAmount = WrapParticles(particleAmount + step);
      break;
    case kOptionSound:
      // Down only from 10 up, so a value below 10 stays; up only to 100, so 100 stays on Right.
      if (step < 0 && soundVolume > 9) soundVolume -= 10;
      if (step > 0 && soundVolume <= 90) soundVolume += 10;
      AfterSoundChange();
      break;
    case kOptionMusic:
      if (step < 0 && musicVolume > 9) musicVolume -= 10;
      if (step > 0 && musicVolume <= 90) musicVolume += 10;
      // Counts as coming from zero only when a step up lands at 10 or less.
      AfterMusicChange(step > 0 && musicVolume <= 10);
      break;
    default:
      break;
  }
}

void OptionsLevel() {
  // The five settings are changed here; only back is left to ActivateItem.
  static const uint8_t kImmediate[6] = {1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 6; ++i) itemImmediate[i] = kImmediate[i];
  WrapSelection(kOptionBack);

  if (!menuKeyboardMode && levelFade > 0) {
    for (uint8_t i = 0; i < 6; ++i) {
      const float* box = kHoverBox[i];
      if (PointerIn(box[0], box[1], box[2], box[3])) menuSelection = i;
    }
    // Clicks change a setting only in pointer mode, with a setting hovered and the level fading in
    // or shown; each is consumed.
    if (menuSelection < kOptionBack) {
      if (leftButton) {
        leftButton = 0;
        OptionLeftClick(menuSelection);
      }
      if (rightButton) {
        rightButton = 0;
        OptionRightClick(menuSelection);
      }
    }
  }
  // Enter on a setting is consumed here as a left click, so ActivateItem sees Enter only on back.
  if (menuKeyboardMode && keys[kEnter] && menuSelection < kOptionBack) {
    keys[kEnter] = 0;
    OptionLeftClick(menuSelection);
  }
  // menuDelta was set by ReadMenuKeys at the end of the previous frame; with no setting selected
  // OptionStep does nothing.
  if (menuDelta) OptionStep(menuSelection, menuDelta);

  // Every line is built in this buffer: no allocation per frame.
  char line[160];
  DrawHeading(texts[9], 3, 23, 0.85f);
  DrawOption(language.c_str(), kOptionLanguage, 2, 22, 0.8f);
  DrawHeading(texts[10], 3, 20, 1);
  static const char* const kAmounts[3] = {" : MIN", " : NORMAL", " : MAX"};
  // The amount is wrapped again for the index, so an out-of-range stored value still picks a
  // label: 5 gives MIN.
  snprintf(line, sizeof line, "%s%s", texts[11].c_str(), kAmounts[WrapParticles(particleAmount)]);
  DrawOption(line, kOptionParticles, 2, 19, 1);
  snprintf(line, sizeof line, "%s%s", texts[12].c_str(), backgroundEffects ? " : ON" : " : OFF");
  DrawOption(line, kOptionBackground, 2, 18, 1);
  DrawHeading(texts[13], 3, 16, 1);
  DrawOption(VolumeLine(line, sizeof line, texts[14], soundVolume), kOptionSound, 2, 15, 1);
  DrawOption(VolumeLine(line, sizeof line, texts[15], musicVolume), kOptionMusic, 2, 14, 1);
  DrawOption(texts[4].c_str(), kOptionBack, 3, 3, 0.9f);
  DrawLevelPicture(std::fabs(levelFade));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  // Back at the fade's midpoint: the settings are written before the main list returns.
  if (AtFadeMidpoint(levelFade) && menuSelection == kOptionBack) {
    WriteSettings();
    menuLevel = 0;
    menuSelection = 0;
    DeleteLevelPicture();
  }
}
