// The game start screens under a real context and the generated game folder:
// they draw without GL errors, show the training tick, the turning preview
// ship and the map preview, and act on clicks the way the play menu passes
// them on. With HALVORA_SHOT_DIR set, each screen is also written there as a
// PNG to look at.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/textures.h"
#include "assets/trig.h"
#include "menu/menu.h"
#include "menu/start_screens.h"
#include "platform/files.h"
#include "platform/png_file.h"
#include "services/settings.h"
#include "services/status.h"
#include "services/text_draw.h"
#include "services/texts.h"
#include "support/gl_context.h"

namespace {

constexpr int kWidth = 800, kHeight = 600;

class StartScreensGL : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new GLTestContext(kWidth, kHeight);
    ASSERT_TRUE(context->ok());
    SetGameRoot(HALVORA_GAME_DIR);
    BuildTrigTables();
    BuildFont();
    language = "english";
    LoadTexts();
    ReadTexture("tex\\shader.bmp", sharedTextures.glow, GL_LINEAR, GL_LINEAR);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glDepthFunc(GL_LEQUAL);
  }
  static void TearDownTestSuite() {
    FreeStartScreens();
    if (sharedTextures.glow) glDeleteTextures(1, &sharedTextures.glow);
    sharedTextures.glow = 0;
    DeleteFont();
    language = "czech";
    LoadTexts();
    delete context;
  }
  void SetUp() override {
    ResetMainLoopState();
    ResetGameState();
    menuState = kMainMenu;
    subFade = 1;
    hoveredItem = 255;
    // Far from every item.
    pointerX = 1;
    pointerYUp = 1;
    gameClock = 1000;
    difficulty = 1;
    tutorial = 1;
    shipChoice = 0;
    status = {};
    NewStatus(status);
    for (uint8_t i = 0; i < 4; ++i) status.weapons[i].type = i;
  }
  // One frame of a screen the way the play menu draws it: the 40 x 30 menu
  // space, blending on, depth test off. Returns the picture (RGB, top row first).
  std::vector<uint8_t> Frame(void (*screen)()) {
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.05f, 0.05f, 0.08f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 40, 0, 30, 40, -40);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    screen();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    return context->ReadPixels();
  }
  // Sum of the brightness in a box of the menu space.
  static double Light(const std::vector<uint8_t>& rgb, float x1, float x2, float y1, float y2) {
    double sum = 0;
    for (int py = int((30 - y2) * 20); py < int((30 - y1) * 20); ++py)
      for (int px = int(x1 * 20); px < int(x2 * 20); ++px)
        for (int c = 0; c < 3; ++c) sum += rgb[(size_t(py) * kWidth + size_t(px)) * 3 + c];
    return sum;
  }
  // Mean colour of a box.
  static void Mean(const std::vector<uint8_t>& rgb, float x1, float x2, float y1, float y2,
                   double out[3]) {
    out[0] = out[1] = out[2] = 0;
    int n = 0;
    for (int py = int((30 - y2) * 20); py < int((30 - y1) * 20); ++py)
      for (int px = int(x1 * 20); px < int(x2 * 20); ++px, ++n)
        for (int c = 0; c < 3; ++c) out[c] += rgb[(size_t(py) * kWidth + size_t(px)) * 3 + c];
    for (int c = 0; c < 3; ++c) out[c] /= n;
  }
  static void Shot(const std::vector<uint8_t>& rgb, const char* name) {
    const char* dir = std::getenv("HALVORA_SHOT_DIR");
    if (dir) WritePng(std::string(dir) + "/" + name, kWidth, kHeight, rgb);
  }
  static GLTestContext* context;
};
GLTestContext* StartScreensGL::context = nullptr;

TEST_F(StartScreensGL, NewGameShowsTheTickAndTakesClicks) {
  const std::vector<uint8_t> ticked = Frame(NewGameScreen);
  Shot(ticked, "new_game.png");
  EXPECT_GT(Light(ticked, 15, 30, 17, 25), 0) << "the campaign description";
  tutorial = 0;
  const std::vector<uint8_t> unticked = Frame(NewGameScreen);
  EXPECT_GT(Light(ticked, 16.1f, 16.4f, 9.1f, 9.4f), Light(unticked, 16.1f, 16.4f, 9.1f, 9.4f) + 500);

  // A click on the box ticks it; on "Hard" sets the difficulty; the hint shows.
  pointerX = 18;
  pointerYUp = 9.2f;
  leftButton = 1;
  const std::vector<uint8_t> hovered = Frame(NewGameScreen);
  Shot(hovered, "new_game_hint.png");
  EXPECT_EQ(tutorial, 1);
  EXPECT_EQ(leftButton, 0);
  EXPECT_EQ(hoveredItem, 1);
  pointerX = 31;
  pointerYUp = 12.5f;
  leftButton = 1;
  Frame(NewGameScreen);
  EXPECT_EQ(difficulty, 2);

  // In keyboard mode the pointer hovers nothing and a click is left to the menu.
  menuKeyboardMode = 1;
  pointerX = 33;
  pointerYUp = 5;
  leftButton = 1;
  Frame(NewGameScreen);
  EXPECT_EQ(hoveredItem, 255);
  EXPECT_EQ(leftButton, 1);
  EXPECT_EQ(menuState, kMainMenu);

  menuKeyboardMode = 0;
  Frame(NewGameScreen);
  EXPECT_EQ(menuState, kPlaying);
  EXPECT_EQ(gameMode, kLoadPlanet);
  EXPECT_EQ(status.mapFolder, "planet\\vycvik\\");
}

TEST_F(StartScreensGL, SpaceBattleTurnsThePreviewShip) {
  shipChoice = 0;
  LoadPreviewShip();
  ASSERT_GT(previewShip.faceCount, 0);
  const std::vector<uint8_t> withShip = Frame(SpaceBattleScreen);
  Shot(withShip, "space_battle.png");
  ClearModel3DS(previewShip);
  const std::vector<uint8_t> without = Frame(SpaceBattleScreen);
  EXPECT_GT(Light(withShip, 18, 26, 16, 23), Light(without, 18, 26, 16, 23) + 5000);

  // The right arrow loads ship 4, which is drawn too.
  pointerX = 27.3f;
  pointerYUp = 14.5f;
  leftButton = 1;
  Frame(SpaceBattleScreen);
  EXPECT_EQ(shipChoice, 4);
  EXPECT_GT(previewShip.faceCount, 0);
  gameClock = 5000;
  pointerX = 1;
  const std::vector<uint8_t> ship4 = Frame(SpaceBattleScreen);
  Shot(ship4, "space_battle_ship4.png");
  EXPECT_GT(Light(ship4, 16, 26, 15, 24), Light(without, 16, 26, 15, 24) + 5000);

  pointerX = 33;
  pointerYUp = 4.5f;
  leftButton = 1;
  Frame(SpaceBattleScreen);
  EXPECT_EQ(gameMode, kLoadSpace);
  EXPECT_EQ(status.storyStep, 65530);
  EXPECT_EQ(previewShip.faceCount, 0) << "freed by Start";
}

TEST_F(StartScreensGL, PlanetBattleShowsTheMapsOfTheList) {
  OpenPlanetList();
  ASSERT_EQ(planetList.count, 4);
  ASSERT_NE(previewPicture, 0u);
  const std::vector<uint8_t> training = Frame(PlanetBattleScreen);
  Shot(training, "planet_battle.png");
  EXPECT_EQ(planetBattleAmmo[1], 120);
  double green[3];
  Mean(training, 19, 23.5f, 22, 26, green);
  EXPECT_GT(green[1], green[0]) << "the training ground is green";
  EXPECT_GT(green[1], 40);

  // The left arrow from the first of four maps shows the fourth, the arena.
  pointerX = 16.2f;
  pointerYUp = 15.5f;
  leftButton = 1;
  Frame(PlanetBattleScreen);
  EXPECT_EQ(planetList.current, 3);
  pointerX = 1;
  const std::vector<uint8_t> arena = Frame(PlanetBattleScreen);
  Shot(arena, "planet_battle_arena.png");
  double dark[3];
  Mean(arena, 19, 23.5f, 22, 26, dark);
  EXPECT_GT(dark[0], dark[1]) << "the arena is reddish rock";

  pointerX = 33;
  pointerYUp = 4.5f;
  leftButton = 1;
  Frame(PlanetBattleScreen);
  EXPECT_EQ(gameMode, kLoadPlanet);
  EXPECT_EQ(status.storyStep, 65531);
  EXPECT_EQ(status.money, 0u);
  EXPECT_EQ(previewPicture, 0u);
  std::string picked;
  ASSERT_TRUE(PickedPlanetMap(picked));
  EXPECT_EQ(picked, "planet\\arena\\");
}

TEST_F(StartScreensGL, PlanetBattleWithoutAListStartsNothing) {
  planetList = {};
  LoadPlanetPreview();
  EXPECT_EQ(previewPicture, 0u);
  pointerX = 33;
  pointerYUp = 4.5f;
  leftButton = 1;
  const std::vector<uint8_t> empty = Frame(PlanetBattleScreen);
  Shot(empty, "planet_battle_empty.png");
  EXPECT_EQ(menuState, kMainMenu);
  EXPECT_EQ(gameMode, 0);
  EXPECT_EQ(Light(empty, 18.2f, 24.3f, 21, 27), Light(empty, 1, 7.1f, 21, 27)) << "no picture";
}

}  // namespace
