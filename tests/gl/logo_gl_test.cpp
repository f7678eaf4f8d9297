// The logo transition under a real context: its end rules, the flash of its
// last second, the restart after the end credits, and what it shows.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include "app/game_state.h"
#include "app/logo.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/random.h"
#include "assets/trig.h"
#include "menu/menu.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "services/settings.h"
#include "services/text_draw.h"
#include "support/gl_context.h"

namespace {

// Each test starts from reset main-loop and game state with the random generator seeded at 1, so
// the transition particles come out the same every time; the context, font and trig tables are
// built once for the suite, with sound off.
class LogoGL : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    context = new GLTestContext(320, 240);
    ASSERT_TRUE(context->ok());
    SetGameRoot(HALVORA_GAME_DIR);
    BuildTrigTables();
    BuildFont();
    screenWidth = 320;
    screenHeight = 240;
    soundEnabled = 0;
    ResizeView(320, 240);
  }
  static void TearDownTestSuite() {
    DeleteFont();
    delete context;
  }
  void SetUp() override {
    ResetMainLoopState();
    ResetGameState();
    SeedRandom(1);
    FillTransitionParticles();
  }
  // One frame of the logo at the given clock.
  void Frame(uint32_t clock) {
    // The clock is set outright, not stepped, so each case lands on the exact time it tests.
    gameClock = clock;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ResizeView(320, 240);
    LogoFrame();
  }
  static GLTestContext* context;
};
GLTestContext* LogoGL::context = nullptr;

TEST_F(LogoGL, EndsOnItsKeysOrAfter7500) {
  struct Case {
    int key;  // 0 = none
    uint32_t clock;
    bool ends;
  };
  // Escape, space and Enter (27, 32, 13) end the logo at once and key 65 does not; with no key,
  // 7500 still plays and 7501 ends it.
  const Case cases[] = {{27, 100, true}, {32, 100, true}, {13, 100, true}, {65, 100, false},
                        {0, 7500, false}, {0, 7501, true}};
  for (const Case& c : cases) {
    ResetGameState();
    // Stage 5 skips the black opening frames, which count the stage up from 0 to 5.
    transitionStage = 5;  // past the black frames
    if (c.key) keys[c.key] = 1;
    // A non-zero selection shows that ending the logo resets it to 0.
    menuSelection = 7;
    Frame(c.clock);
    EXPECT_EQ(menuState, c.ends ? kMainMenu : kLogoTransition) << "key " << c.key << " t " << c.clock;
    if (c.ends) {
      EXPECT_FLOAT_EQ(flashLevel, 1);
      EXPECT_EQ(menuSelection, 0);
      // The ending keys are cleared so the main menu does not take the same press.
      EXPECT_EQ(keys[27] + keys[32] + keys[13], 0);
    }
    // The pointer stands at (20, 15) whether or not the logo ended.
    EXPECT_FLOAT_EQ(pointerX, 20);
    EXPECT_FLOAT_EQ(pointerY, 15);
    keys[c.key] = 0;
  }
}

TEST_F(LogoGL, RaisesTheFlashInItsLastSecond) {
  transitionStage = 5;
  // 7150 lies inside the last second before 7500, where the flash is raised to half.
  Frame(7150);
  EXPECT_EQ(menuState, kLogoTransition);
  EXPECT_FLOAT_EQ(flashLevel, 0.5f);
}

TEST_F(LogoGL, FirstFramesAreBlackThenTheExplosionShows) {
  transitionStage = 0;
  for (int i = 0; i < 5; ++i) {
    Frame(0);
    std::vector<uint8_t> rgb = context->ReadPixels();
    int lit = 0;
    for (size_t k = 0; k < rgb.size(); ++k) lit += rgb[k] > 20;
    EXPECT_EQ(lit, 0) << "black frame " << i;
  }
  EXPECT_EQ(transitionStage, 5);
  // A 19 ms frame time with 100 frames 10 ms apart plays the first second of the explosion.
  frameTime = 19;
  for (uint32_t t = 10; t <= 1000; t += 10) Frame(t);
  std::vector<uint8_t> rgb = context->ReadPixels();
  auto bright = [&](int x, int y) {
    const uint8_t* p = &rgb[(size_t(y) * 320 + size_t(x)) * 3];
    return p[0] + p[1] + p[2];
  };
  EXPECT_GT(bright(160, 120), 400) << "the explosion's centre is bright";
  EXPECT_LT(bright(5, 5), bright(160, 120) / 2) << "and the edges darker";
}

TEST_F(LogoGL, EscapeInTheCreditsRestartsWithTheClockAt1000) {
  // A fixed step of 10 keeps the frame clock independent of real time; it is set back to 0 at the
  // end.
  SetFixedStep(10);
  menuState = kEndCredits;
  keys[27] = 1;
  HandleEscape();
  EXPECT_EQ(menuState, kLogoTransition);
  // A restart begins at stage 5 and at clock 1000, not at 0.
  EXPECT_EQ(transitionStage, 5);  // no black frames after a restart
  EXPECT_EQ(gameClock, 1000u);
  EXPECT_EQ(keys[27], 0);
  EXPECT_NE(logoTexture, 0u);
  // The next frame's step starts from 1000 without a jump.
  StepFrameClock(TickCount());
  // Stepping right after the restart keeps the clock at 1000 with a frame time of 0.
  EXPECT_EQ(gameClock, 1000u);
  EXPECT_FLOAT_EQ(frameTime, 0);
  SetFixedStep(0);
}

}  // namespace
