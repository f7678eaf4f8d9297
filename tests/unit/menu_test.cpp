// The menus' rules that need no drawing: navigation keys and the selection
// wrap, fades, the click and Enter rule, the options' value changes and the
// in-game menu's three items.
#include <gtest/gtest.h>

#include <cstring>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "platform/message_box.h"
#include "services/music.h"
#include "services/settings.h"
#include "services/texts.h"
#include "support/temp_folder.h"

namespace {

// Indices into `keys` for the keys the menus read. The arrows run left 37, up 38, right 39, down
// 40.
constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Resets the shared globals before and after every test, so values one test leaves behind never
// reach the next. TearDown also resets the music, which the music option changes.
class MenuRules : public testing::Test {
 protected:
  void SetUp() override {
    ResetMainLoopState();
    ResetGameState();
    ResetSettings();
    ResetMenus();
    // Starts each test with an empty message-box log, so a test can require that nothing was
    // shown.
    ClearMessageBoxLog();
  }
  void TearDown() override {
    ResetMainLoopState();
    ResetGameState();
    ResetSettings();
    ResetMenus();
    ResetMusic();
  }
};

TEST_F(MenuRules, ArrowKeysMoveAndWrapTheSelection) {
  // One key from a starting selection and keyboard mode, then the wrap of a
  // level whose last item is `last`.
  struct Case {
    const char* name;
    uint8_t selection, keyboard;
    int key;
    uint8_t last;
    uint8_t selectionAfter, deltaAfter;
  };
  const Case cases[] = {
      {"up from the first item gives the last", 0, 1, kUp, 3, 3, 0},
      {"up outside keyboard mode gives the last", 2, 0, kUp, 5, 5, 0},
      {"up moves one item", 2, 1, kUp, 3, 1, 0},
      {"down from the last item gives the first", 3, 1, kDown, 3, 0, 0},
      {"down outside keyboard mode selects the first", 2, 0, kDown, 4, 0, 0},
      {"down from none in keyboard mode gives the last", kNoSelection, 1, kDown, 4, 4, 0},
      {"left keeps the item and sets delta -1", 3, 0, kLeft, 5, 3, 255},
      {"right keeps the item and sets delta 1", 4, 1, kRight, 5, 4, 1},
      // The pointer's "none" survives the wrap: it is not an item.
      {"none stays none", kNoSelection, 0, 0, 3, kNoSelection, 0},
  };
  // Each round clears every key and writes the whole starting state, so no case depends on the one
  // before it.
  for (const Case& c : cases) {
    memset(keys, 0, sizeof keys);
    menuSelection = c.selection;
    menuKeyboardMode = c.keyboard;
    // 77 is a marker. Every case expects 0, 1 or 255, so a read that leaves the delta untouched
    // fails. Left writes 255, which is -1 in a uint8_t.
    menuDelta = 77;
    if (c.key) keys[c.key] = 1;
    ReadMenuKeys();
    // The expected values are the combined result of the key read and the wrap. For example, Up
    // from item 0 with last item 3 ends on 3.
    WrapSelection(c.last);
    EXPECT_EQ(int(menuSelection), int(c.selectionAfter)) << c.name;
    EXPECT_EQ(int(menuDelta), int(c.deltaAfter)) << c.name;
    // Only a pressed key switches to keyboard mode and is consumed. The "none stays none" case
    // presses nothing.
    if (c.key) {
      EXPECT_EQ(menuKeyboardMode, 1) << c.name;
      EXPECT_EQ(keys[c.key], 0) << c.name << ": the key is consumed";
    }
  }
}

// Starting at -1, the tenth step must land exactly on 0, and 1 must be reached within 21 steps.
TEST_F(MenuRules, AFadeOutPassesItsMidpointExactlyOnce) {
  float fade = -1;
  int midpoints = 0, steps = 0;
  // The 100-step cap makes a fade that never reaches 1 fail the test instead of hanging it.
  while (fade < 1 && steps < 100) {
    fade = StepFade(fade);
    ++steps;
    if (AtFadeMidpoint(fade)) {
      ++midpoints;
      // Exactly 0: "above 0" tests (hover, clicks) are off in that frame.
      EXPECT_EQ(fade, 0.0f);
      EXPECT_EQ(steps, 10);
    }
  }
  EXPECT_EQ(midpoints, 1);
  EXPECT_LE(steps, 21);
  // A fade-in from the start value 0.1 never meets the midpoint.
  fade = 0.1f;
  for (int i = 0; i < 12; ++i) {
    fade = StepFade(fade);
    EXPECT_FALSE(AtFadeMidpoint(fade));
  }
}

// Example: "enter in keyboard mode" takes levelFade from 1 to -1. "First enter outside keyboard
// mode" only switches to keyboard mode and leaves the fade at 1.
TEST_F(MenuRules, ClickAndEnterFadeOutOnlyForItemsTheLevelDoesNotHandle) {
  struct Case {
    const char* name;
    uint8_t keyboard, click, enter, immediate, selection;
    float fade;
    float fadeAfter;
    uint8_t keyboardAfter;
  };
  const Case cases[] = {
      {"click on an item", 0, 1, 0, 0, 2, 1, -1, 0},
      {"click on an item the level handles", 0, 1, 0, 1, 2, 1, 1, 0},
      {"click on nothing", 0, 1, 0, 0, kNoSelection, 1, 1, 0},
      {"click while fading out", 0, 1, 0, 0, 2, -0.5f, -0.5f, 0},
      {"first enter outside keyboard mode", 0, 0, 1, 0, 2, 1, 1, 1},
      {"enter in keyboard mode", 1, 0, 1, 0, 2, 1, -1, 1},
      {"enter on an item the level handles", 1, 0, 1, 1, 2, 1, 1, 1},
      // Keyboard mode ignores the mouse button.
      {"click in keyboard mode", 1, 1, 0, 0, 2, 1, 1, 1},
  };
  for (const Case& c : cases) {
    memset(keys, 0, sizeof keys);
    menuLevel = 0;
    menuKeyboardMode = c.keyboard;
    leftButton = c.click;
    keys[kEnter] = c.enter;
    // Every item gets the same flag, so the case holds whichever item is selected.
    for (uint8_t& i : itemImmediate) i = c.immediate;
    menuSelection = c.selection;
    levelFade = c.fade;
    // subFade starts at 1, so it can only show -1 if the activation faded it out together with the
    // level.
    subFade = 1;
    ActivateItem();
    EXPECT_EQ(levelFade, c.fadeAfter) << c.name;
    EXPECT_EQ(int(menuKeyboardMode), int(c.keyboardAfter)) << c.name;
    EXPECT_EQ(keys[kEnter], 0) << c.name << ": Enter is always consumed";
    // The play menu's right half fades out with the level.
    EXPECT_EQ(subFade, c.fadeAfter == -1 ? -1.0f : 1.0f) << c.name;
  }
}

// Left clicks raise the volume by 10 and wrap from 100 to 0. A right click at 0 wraps to 100. Any
// rise from 0 re-enables the music and sets musicLastMenuState to 255.
TEST_F(MenuRules, MusicVolumeStopsAtZeroAndRestartsWhenItComesBack) {
  musicVolume = 100;
  musicEnabled = 1;
  musicLastMenuState = 1;
  OptionLeftClick(kOptionMusic);  // 100 -> 0
  EXPECT_EQ(musicVolume, 0);
  EXPECT_EQ(musicEnabled, 0);
  EXPECT_EQ(musicLastMenuState, 1);
  OptionLeftClick(kOptionMusic);  // 0 -> 10: back from silence
  EXPECT_EQ(musicVolume, 10);
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(musicLastMenuState, 255);

  // At volume 10 the music is already enabled, so the rise to 20 leaves musicLastMenuState as it
  // was.
  musicLastMenuState = 1;
  OptionLeftClick(kOptionMusic);  // 10 -> 20: the music was playing already
  EXPECT_EQ(musicLastMenuState, 1);

  musicVolume = 0;
  musicEnabled = 0;
  OptionRightClick(kOptionMusic);  // 0 -> 100
  EXPECT_EQ(musicVolume, 100);
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(musicLastMenuState, 255);

  musicVolume = 0;
  musicEnabled = 0;
  musicLastMenuState = 1;
  // OptionStep takes the arrow's delta: 1 for Right, 255 for Left.
  OptionStep(kOptionMusic, 1);  // Right: 0 -> 10
  EXPECT_EQ(musicVolume, 10);
  EXPECT_EQ(musicEnabled, 1);
  EXPECT_EQ(musicLastMenuState, 255);
  OptionStep(kOptionMusic, 255);  // Left: 10 -> 0
  EXPECT_EQ(musicVolume, 0);
  EXPECT_EQ(musicEnabled, 0);
}

// Example: particles cycle through 0..2 and wrap on both clicks and keys, while volumes stop at 0
// and 100 on keys. Background effects toggle on a click and ignore the arrows.
TEST_F(MenuRules, OptionValuesWrapOnClicksAndStopOnKeys) {
  enum Action { Left, Right, KeyLeft, KeyRight };
  struct Case {
    const char* name;
    uint8_t item;
    Action action;
    int before, after;
  };
  const Case cases[] = {
      {"sound right click at 0 wraps to 100", kOptionSound, Right, 0, 100},
      {"sound left click at 100 wraps to 0", kOptionSound, Left, 100, 0},
      {"sound Right at 100 stays", kOptionSound, KeyRight, 100, 100},
      {"sound Left at 0 stays", kOptionSound, KeyLeft, 0, 0},
      {"sound Left lowers", kOptionSound, KeyLeft, 50, 40},
      {"music Right at 100 stays", kOptionMusic, KeyRight, 100, 100},
      {"particles left click after maximum", kOptionParticles, Left, 2, 0},
      {"particles right click before minimum", kOptionParticles, Right, 0, 2},
      {"particles Right wraps", kOptionParticles, KeyRight, 2, 0},
      {"particles Left wraps", kOptionParticles, KeyLeft, 0, 2},
      {"background effects toggle", kOptionBackground, Left, 1, 0},
      {"background effects ignore the arrows", kOptionBackground, KeyRight, 1, 1},
  };
  for (const Case& c : cases) {
    auto value = [&]() -> int {
      switch (c.item) {
        case kOptionSound: return soundVolume;
        case kOptionMusic: return musicVolume;
        case kOptionParticles: return particleAmount;
        default: return backgroundEffects;
      }
    };
    // Both volumes start at 80 each round, so the volume not under test holds a known value.
    soundVolume = musicVolume = 80;
    switch (c.item) {
      case kOptionSound: soundVolume = int8_t(c.before); break;
      case kOptionMusic: musicVolume = int8_t(c.before); break;
      case kOptionParticles: particleAmount = int8_t(c.before); break;
      default: backgroundEffects = uint8_t(c.before); break;
    }
    switch (c.action) {
      case Left: OptionLeftClick(c.item); break;
      case Right: OptionRightClick(c.item); break;
      case KeyLeft: OptionStep(c.item, 255); break;
      case KeyRight: OptionStep(c.item, 1); break;
    }
    EXPECT_EQ(value(), c.after) << c.name;
    // soundEnabled must be 1 exactly when the new volume is not 0.
    if (c.item == kOptionSound) {
      EXPECT_EQ(soundEnabled, c.after != 0) << c.name;
    }
  }
}

// The temporary folder holds both language files, so each click can load the other language's
// texts.
TEST_F(MenuRules, LanguageSwitchWritesTheSettingsAndLoadsTheOtherTexts) {
  TempGameFolder game;
  game.Write("czech.lng", "Hrát\r\n");
  game.Write("english.lng", "Play\r\n");
  language = "english";  // any letter case counts as English
  OptionLeftClick(kOptionLanguage);
  EXPECT_EQ(language, "CZECH");
  EXPECT_EQ(texts[0], "Hrát");
  // The settings file must hold the language name on its own CRLF-delimited line.
  EXPECT_NE(game.Read("settings.ini").find("\r\nCZECH\r\n"), std::string::npos);
  OptionLeftClick(kOptionLanguage);
  EXPECT_EQ(language, "ENGLISH");
  EXPECT_EQ(texts[0], "Play");
  // Neither switch may show a message box, for example about a missing file.
  EXPECT_TRUE(MessageBoxLog().empty());
}

// Every test here starts in planet mode with the in-game menu already opened by Escape, and with
// the game paused.
class InGameMenuRules : public MenuRules {
 protected:
  void SetUp() override {
    MenuRules::SetUp();
    menuState = kPlaying;
    gameMode = kPlanetMode;
    // Escape opens the menu.
    keys[kEscape] = 1;
    HandleEscape();
    ASSERT_EQ(inGameMenuOpen, 1);
    ASSERT_EQ(paused, 1);
  }
  // The pointer on an item: x 36, y up 15 + 2 x the item's height.
  void PointAt(int item) {
    // Item heights, 1.5 apart. Example: for item 1, pointerYUp = 15 + 2 × -4.7 = 5.6 and pointerY
    // = 24.4, keeping the main loop's rule pointerY = 30 − pointerYUp.
    static const float kMy[3] = {-3.2f, -4.7f, -6.2f};
    pointerX = 36;
    pointerYUp = 15 + 2 * kMy[item];
    pointerY = 30 - pointerYUp;
  }
  // A click must be consumed. Continue answers by pressing Escape, so HandleEscape then runs as
  // the main loop's next step would run it.
  void Click() {
    leftButton = 1;
    InGameMenuInput();
    EXPECT_EQ(leftButton, 0);
    if (keys[kEscape]) HandleEscape();  // the main loop's next step
  }
};

TEST_F(InGameMenuRules, ContinueClosesTheMenuExactlyLikeEscape) {
  PointAt(0);
  Click();
  EXPECT_EQ(inGameMenuOpen, 0);
  EXPECT_EQ(paused, 0);
  EXPECT_EQ(textEntryActive, 0);
  EXPECT_EQ(keys[kEscape], 0);
  EXPECT_EQ(leaveModeRequested, 0);
  EXPECT_EQ(gameMode, kPlanetMode);
}

// Choosing save keeps the menu open and the game paused while the name is typed.
TEST_F(InGameMenuRules, SaveOpensTheNameEntry) {
  PointAt(1);
  Click();
  EXPECT_EQ(textEntryActive, 1);
  EXPECT_EQ(inGameMenuOpen, 1);
  EXPECT_EQ(paused, 1);
}

// The menu must already be closed before HandleLeaveModeRequest turns planet mode into its leave
// state.
TEST_F(InGameMenuRules, LeaveGoesThroughTheModesLeaveStateWithTheMenuClosed) {
  PointAt(2);
  Click();
  EXPECT_EQ(leaveModeRequested, 1);
  EXPECT_EQ(inGameMenuOpen, 0) << "the next game must not start with the menu open";
  HandleLeaveModeRequest();
  EXPECT_EQ(gameMode, kLeavePlanet);
  EXPECT_EQ(leaveModeRequested, 0);
}

TEST_F(InGameMenuRules, KeysWrapAmongTheThreeItemsAndEnterChooses) {
  // With the pointer away from the items, only the keys set the selection.
  pointerX = 0;  // away from the items
  keys[kUp] = 1;
  InGameMenuInput();
  EXPECT_EQ(menuSelection, 2) << "Up from the first item gives leave";
  keys[kDown] = 1;
  InGameMenuInput();
  EXPECT_EQ(menuSelection, 0) << "Down from leave wraps to continue";
  keys[kDown] = 1;
  InGameMenuInput();
  EXPECT_EQ(menuSelection, 1);
  keys[kEnter] = 1;
  InGameMenuInput();
  EXPECT_EQ(textEntryActive, 1);
  EXPECT_EQ(keys[kEnter], 0);
}

// x 20 with y up 15 misses every item, so the click must change none of the three outcomes.
TEST_F(InGameMenuRules, AClickBesideTheItemsChoosesNothing) {
  pointerX = 20;
  pointerYUp = 15;
  Click();
  EXPECT_EQ(inGameMenuOpen, 1);
  EXPECT_EQ(textEntryActive, 0);
  EXPECT_EQ(leaveModeRequested, 0);
}

}  // namespace
