// The game binary from start to the main menu under the test harness.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/game_run.h"
#include "platform/png_file.h"

namespace {

// Each test gets a fresh GameRun through the member, so no two tests share a game folder; a fatal
// failure in SetUp stops the test body from running.
class StartupScenario : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: run the tests through ./test";
  }
  // The harness options come first and the test's own options are appended after them, e.g.
  // Args({"--frames", "40"}) gives the seven harness arguments followed by --frames 40.
  std::vector<std::string> Args(std::initializer_list<std::string> extra) {
    std::vector<std::string> args = HarnessArgs();
    args.insert(args.end(), extra);
    return args;
  }
  GameRun run;
};

// Enter is pressed at frame 20. The dump at frame 10 still shows the logo state, and the dump at
// frame 30 shows the main menu. At 10 ms a frame, frame 30 is only about 300 ms into the run.
TEST_F(StartupScenario, EnterSkipsTheLogoIntoTheMainMenu) {
  run.WriteFile("keys.txt", "# Enter during the logo\n20 key press 13\n");
  int code = run.Run(Args({"--frames", "40", "--input", "keys.txt", "--dump",
                           "10:" + run.Out("before.txt"), "--dump", "30:" + run.Out("after.txt")}));
  ASSERT_EQ(code, 0) << run.Stderr();

  auto before = ReadDump(run.Out("before.txt"));
  auto after = ReadDump(run.Out("after.txt"));
  EXPECT_EQ(before["menuState"], "255");
  EXPECT_EQ(after["menuState"], "1");
  // Skipped long before the logo's own end.
  EXPECT_LT(std::stoul(after["gameClock"]), 1000u);
  EXPECT_EQ(after["messageboxes"], "0") << run.Stderr();
}

TEST_F(StartupScenario, EscapeSpaceOrEnterEndTheLogoWithAFullFlash) {
  // Each key gets its own run. The key is pressed at frame 30, so the dumps at frames 29 and 30
  // bracket the single frame that handles it.
  for (int key : {27, 32, 13}) {
    GameRun keyRun;
    keyRun.WriteFile("keys.txt", "30 key press " + std::to_string(key) + "\n");
    int code = keyRun.Run(Args({"--frames", "32", "--input", "keys.txt", "--dump",
                                "29:" + keyRun.Out("before.txt"), "--dump",
                                "30:" + keyRun.Out("after.txt")}));
    ASSERT_EQ(code, 0) << keyRun.Stderr();
    auto before = ReadDump(keyRun.Out("before.txt"));
    auto after = ReadDump(keyRun.Out("after.txt"));
    EXPECT_EQ(before["menuState"], "255") << "key " << key;
    EXPECT_EQ(after["menuState"], "1") << "key " << key;
    // The logo sets the flash to 1; the frame's own overlay has already
    // faded it by one step when the dump is written.
    EXPECT_EQ(after["flashLevel"], "0.9") << "key " << key;
  }
}

// At 10 ms a frame, frame 740 is about 7.4 s in and frame 790 about 7.9 s, so the two dumps fall
// on either side of the 7500 ms at which the logo ends.
TEST_F(StartupScenario, LogoEndsByItselfAfterSevenAndAHalfSeconds) {
  int code = run.Run(Args({"--frames", "800", "--dump", "740:" + run.Out("logo.txt"), "--dump",
                           "790:" + run.Out("menu.txt")}));
  ASSERT_EQ(code, 0) << run.Stderr();

  auto logo = ReadDump(run.Out("logo.txt"));
  auto menu = ReadDump(run.Out("menu.txt"));
  EXPECT_EQ(logo["menuState"], "255");
  EXPECT_LE(std::stoul(logo["gameClock"]), 7500u);
  EXPECT_EQ(menu["menuState"], "1");
  EXPECT_GT(std::stoul(menu["gameClock"]), 7500u);
  EXPECT_LE(std::stod(menu["flashLevel"]), 0) << "the white flash has faded in the menu";
  // The fixed 10 ms step: frameTime settles at 0.95 x twice the step, and the
  // once-a-second timer counts 100 frames.
  EXPECT_NEAR(std::stod(menu["frameTime"]), 19.0, 0.01);
  EXPECT_EQ(menu["fps"], "100");
  EXPECT_EQ(menu["language"], "ENGLISH");
  EXPECT_EQ(menu["texts"], "266");
}

TEST_F(StartupScenario, ScreenshotShowsTheMenuBackgroundAndPointer) {
  // Space at frame 5 ends the logo, which leaves about thirty frames for the flash to fade before
  // the shot at frame 35.
  run.WriteFile("keys.txt", "5 key press 32\n");
  int code = run.Run(Args({"--frames", "40", "--input", "keys.txt", "--shot",
                           "35:" + run.Out("menu.png")}));
  ASSERT_EQ(code, 0) << run.Stderr();

  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadPng(run.Out("menu.png"), w, h, rgb));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  // The image is three bytes per pixel, row after row, so pixel (x, y) starts at (y·w + x)·3; the
  // size_t casts keep that product from overflowing int.
  auto pixel = [&](int x, int y) { return &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3]; };
  // Once the white flash has faded the menu shows the blue nebula: bluish on
  // average and far from flat.
  double red = 0, blue = 0, lum = 0, lum2 = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = pixel(x, y);
      red += p[0];
      blue += p[2];
      double l = (p[0] + p[1] + p[2]) / 3.0;
      lum += l;
      lum2 += l * l;
    }
  const double n = double(w) * h;
  EXPECT_GT(blue / n, red / n + 40) << "not the blue background";
  EXPECT_LT(lum / n, 150) << "the flash has not faded";
  // This is the variance of the brightness, E[l²] − E[l]²; above 100 means a standard deviation
  // above 10 grey levels.
  EXPECT_GT(lum2 / n - (lum / n) * (lum / n), 100) << "a flat picture, not a textured one";
  // The pointer: a small white figure where the logo left it, at the centre.
  auto whiteIn = [&](int x0, int y0) {
    // whiteIn counts the pixels with all three channels above 220 in a 20×20 square; for an
    // 800×600 shot the square used below covers x 395–414 and y 295–314.
    int count = 0;
    for (int y = y0; y < y0 + 20; ++y)
      for (int x = x0; x < x0 + 20; ++x)
        if (pixel(x, y)[0] > 220 && pixel(x, y)[1] > 220 && pixel(x, y)[2] > 220) ++count;
    return count;
  };
  EXPECT_GT(whiteIn(w / 2 - 5, h / 2 - 5), 10) << "no pointer at the centre";
}

TEST_F(StartupScenario, LoadingScreenShowsBothLanguagesInTheFirstPass) {
  // The shot at frame 0 captures what the first pass drew, before any menu frame.
  int code = run.Run(Args({"--frames", "2", "--shot", "0:" + run.Out("loading.png")}));
  ASSERT_EQ(code, 0) << run.Stderr();
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  ASSERT_TRUE(ReadPng(run.Out("loading.png"), w, h, rgb));
  auto brightIn = [&](int x0, int y0, int x1, int y1) {
    // brightIn counts the pixels whose red byte is above 150 in the half-open box [x0, x1) × [y0,
    // y1).
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (rgb[(size_t(y) * size_t(w) + size_t(x)) * 3] > 150) ++n;
    return n;
  };
  // "Loading..." centred a little below the middle, "Načítám..." up and to
  // the right of its end; the rest stays black.
  EXPECT_GT(brightIn(w * 40 / 100, h * 44 / 100, w * 62 / 100, h * 52 / 100), 500);
  EXPECT_GT(brightIn(w * 74 / 100, h * 32 / 100, w * 96 / 100, h * 40 / 100), 500);
  // The top quarter (y below 150 at 600 rows) and everything from 60% down (y from 360) must have
  // no bright pixel at all.
  EXPECT_EQ(brightIn(0, 0, w, h / 4), 0);
  EXPECT_EQ(brightIn(0, h * 60 / 100, w, h), 0);
}

TEST_F(StartupScenario, PointerFollowsTheMouseOnlyWhileTheWindowIsInFront) {
  run.WriteFile("keys.txt",
                "1 key press 13      # into the menu\n"
                "10 mouse 28 -14     # two pointer units right, one up\n"
                "20 focus off\n"
                "21 mouse 140 0      # another window is in front: nothing moves\n"
                "30 focus on         # back in front: the cursor's offset is read\n"
                "40 key press 27     # Escape in the menu opens no in-game menu\n");
  int code = run.Run(Args({"--frames", "45", "--input", "keys.txt", "--dump",
                           "15:" + run.Out("moved.txt"), "--dump", "25:" + run.Out("away.txt"),
                           "--dump", "35:" + run.Out("back.txt"), "--dump",
                           "44:" + run.Out("escape.txt")}));
  ASSERT_EQ(code, 0) << run.Stderr();
  auto moved = ReadDump(run.Out("moved.txt"));
  auto away = ReadDump(run.Out("away.txt"));
  auto back = ReadDump(run.Out("back.txt"));
  auto escape = ReadDump(run.Out("escape.txt"));
  // Frame 15 shows the pointer at 22, 14 after the move. Frame 25 still shows 22, so the move
  // while unfocused was ignored. Frame 35 shows 32 once focus is back.
  EXPECT_EQ(moved["pointerX"], "22");
  EXPECT_EQ(moved["pointerY"], "14");
  EXPECT_EQ(away["pointerX"], "22");
  EXPECT_EQ(back["pointerX"], "32");
  EXPECT_EQ(escape["menuState"], "1");
  EXPECT_EQ(escape["inGameMenuOpen"], "0");
  EXPECT_EQ(escape["paused"], "0");
}

TEST_F(StartupScenario, RunsSilentWithoutAnAudioDevice) {
  // No OpenAL driver of that name exists, so the default device cannot open.
  run.SetEnvironment("ALSOFT_DRIVERS=none");
  run.WriteFile("keys.txt", "100 key press 13\n");
  int code = run.Run(Args({"--frames", "300", "--input", "keys.txt", "--dump",
                           "299:" + run.Out("state.txt")}));
  ASSERT_EQ(code, 0) << run.Stderr();
  auto state = ReadDump(run.Out("state.txt"));
  // The run must still exit with 0 and reach the menu, but with audio reported silent and no
  // message box raised.
  EXPECT_EQ(state["audioSilent"], "1");
  EXPECT_EQ(state["menuState"], "1");
  EXPECT_EQ(state["messageboxes"], "0") << run.Stderr();
}

// These runs get no harness options and a 20-second limit. Each must exit with 2 and name its
// reason on standard error; the fixture's run is reused, and each Run replaces what Stderr()
// returns.
TEST_F(StartupScenario, BadCommandLinesAreRefused) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  const Case cases[] = {
      {{"--fixed-step", "0"}, "--fixed-step"},
      {{"--shot", "12"}, "--shot needs FRAME:FILE"},
      {{"--bogus"}, "unknown option --bogus"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run.Run(c.args, 20), 2) << c.why;
    EXPECT_NE(run.Stderr().find(c.why), std::string::npos) << run.Stderr();
  }
}

}  // namespace
