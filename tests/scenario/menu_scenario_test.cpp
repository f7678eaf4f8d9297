// The main menu driven by scripted keys and mouse: moving between the levels,
// the keyboard rules, the options written to settings.ini and the credits'
// web-site item.
//
// Every run skips the logo with Enter at frame 1; the main list is drawn from
// frame 2 and has faded in by frame 11. A chosen item fades its level out
// and the next level is there ten frames later.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "support/game_run.h"

namespace {

// The level a screenshot shows, told by the level pictures on the right:
// the play menu's red moon, the options' bright turbine hub, the credits'
// grey concrete; none of them means the main list.
enum class Shown { MainList, PlayMenu, Options, Credits, Unreadable };

const char* Name(Shown s) {
  switch (s) {
    case Shown::MainList: return "main list";
    case Shown::PlayMenu: return "play menu";
    case Shown::Options: return "options";
    case Shown::Credits: return "credits";
    default: return "unreadable";
  }
}

struct Rgb {
  double r, g, b;
};

// Mean colour of a square patch centred on (cx, cy).
Rgb Patch(const std::vector<uint8_t>& rgb, int width, int cx, int cy, int half) {
  Rgb sum{0, 0, 0};
  int n = 0;
  for (int y = cy - half; y <= cy + half; ++y)
    for (int x = cx - half; x <= cx + half; ++x) {
      const uint8_t* p = &rgb[(size_t(y) * width + x) * 3];
      sum.r += p[0];
      sum.g += p[1];
      sum.b += p[2];
      ++n;
    }
  return {sum.r / n, sum.g / n, sum.b / n};
}

Shown ShownLevel(const std::string& png) {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;
  if (!ReadPng(png, w, h, rgb) || w != 800 || h != 600) return Shown::Unreadable;
  Rgb moon = Patch(rgb, w, 610, 215, 10);
  if (moon.r > 120 && moon.r > 2 * moon.b) return Shown::PlayMenu;
  Rgb hub = Patch(rgb, w, 560, 300, 6);
  if (hub.r > 150 && hub.g > 170 && hub.b > 200) return Shown::Options;
  Rgb wall = Patch(rgb, w, 500, 260, 20);
  if (std::abs(wall.r - wall.b) < 20 && std::abs(wall.g - wall.b) < 20 && wall.g > 40)
    return Shown::Credits;
  return Shown::MainList;
}

// The value lines of settings.ini: language, music, sound, particles,
// background effects, resolution, bits per pixel.
std::vector<std::string> SettingsValues(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> values;
  std::string line;
  for (int i = 0; std::getline(in, line); ++i) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (i % 2 == 1) values.push_back(line);
  }
  return values;
}

// Share of pixels in the rectangle whose colour differs by more than
// `tolerance` in some channel.
double DifferentShare(const std::string& a, const std::string& b, int x1, int y1, int x2, int y2,
                      int tolerance) {
  int wa, ha, wb, hb;
  std::vector<uint8_t> pa, pb;
  if (!ReadPng(a, wa, ha, pa) || !ReadPng(b, wb, hb, pb) || wa != wb || ha != hb) return -1;
  int differing = 0, total = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      const size_t i = (size_t(y) * wa + x) * 3;
      bool differs = false;
      for (int c = 0; c < 3; ++c) differs = differs || std::abs(pa[i + c] - pb[i + c]) > tolerance;
      differing += differs;
      ++total;
    }
  return double(differing) / total;
}

class MenuScenario : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: run the tests through ./test";
  }
  // Runs `frames` frames with the logo skipped and the script appended.
  int RunScript(GameRun& game, const std::string& script, int frames,
                std::vector<std::string> extra = {}) {
    game.WriteFile("keys.txt", "1 key press 13\n" + script);
    std::vector<std::string> args = HarnessArgs();
    args.insert(args.end(), {"--frames", std::to_string(frames), "--input", "keys.txt"});
    args.insert(args.end(), extra.begin(), extra.end());
    return game.Run(args);
  }
  static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
};

TEST_F(MenuScenario, KeyboardAndMouseReachEveryLevelAndBack) {
  // Down enters keyboard mode on "play"; Enter chooses. Up from "play" gives
  // the last item ("exit"), Up again "credits".
  struct Case {
    const char* name;
    std::string script;
    Shown expected;
  };
  const Case cases[] = {
      {"play by keys", "20 key press 40\n22 key press 13\n", Shown::PlayMenu},
      {"options by keys", "20 key press 40\n21 key press 40\n22 key press 13\n", Shown::Options},
      {"credits by keys", "20 key press 38\n21 key press 38\n22 key press 13\n", Shown::Credits},
      // Down from the last item wraps to the first.
      {"down from exit is play", "20 key press 38\n21 key press 40\n22 key press 13\n",
       Shown::PlayMenu},
      {"options by mouse", "20 pointer 5 11\n22 button left down\n23 button left up\n",
       Shown::Options},
      {"credits by mouse", "20 pointer 5 14\n22 button left down\n23 button left up\n",
       Shown::Credits},
      // Play, then back at its last item (Up from "new game").
      {"play and back", "20 key press 40\n22 key press 13\n45 key press 38\n47 key press 13\n",
       Shown::MainList},
      // Options open on "back": Enter returns at once.
      {"options and back", "20 key press 40\n21 key press 40\n22 key press 13\n45 key press 13\n",
       Shown::MainList},
      // Credits open on "back" too.
      {"credits and back", "20 key press 38\n21 key press 38\n22 key press 13\n45 key press 13\n",
       Shown::MainList},
  };
  for (const Case& c : cases) {
    GameRun game;
    ASSERT_EQ(RunScript(game, c.script, 80, {"--shot", "75:" + game.Out("shot.png")}), 0)
        << c.name << game.Stderr();
    EXPECT_STREQ(Name(ShownLevel(game.Out("shot.png"))), Name(c.expected)) << c.name;
  }
}

TEST_F(MenuScenario, KeyboardRulesAndFadesDecideWhetherExitIsChosen) {
  // "Exit" sets quitRequested: the run ends long before its last frame, so
  // the dump at frame 90 is never written.
  struct Case {
    const char* name;
    std::string script;
    bool quits;
  };
  const Case cases[] = {
      {"up from the first item selects exit", "20 key press 38\n22 key press 13\n", true},
      {"down selects play, not exit", "20 key press 40\n22 key press 13\n", false},
      // The pointer rests on "exit"; outside keyboard mode the first Enter
      // only turns keyboard mode on, the second one chooses.
      {"one enter outside keyboard mode", "20 pointer 5 17\n25 key press 13\n", false},
      {"two enters outside keyboard mode", "20 pointer 5 17\n25 key press 13\n27 key press 13\n",
       true},
      // The list is still fading in after the logo: the click is dropped.
      {"click during the fade-in", "2 pointer 5 17\n4 button left down\n5 button left up\n", false},
      {"click after the fade-in", "2 pointer 5 17\n30 button left down\n31 button left up\n", true},
      // A click while "play" fades out is dropped as well.
      {"click during a fade-out",
       "20 key press 40\n22 key press 13\n23 mouse 5 5\n24 pointer 5 17\n25 button left down\n"
       "26 button left up\n",
       false},
  };
  for (const Case& c : cases) {
    GameRun game;
    ASSERT_EQ(RunScript(game, c.script, 100, {"--dump", "90:" + game.Out("late.txt")}), 0)
        << c.name << game.Stderr();
    EXPECT_EQ(!Exists(game.Out("late.txt")), c.quits) << c.name;
  }
}

TEST_F(MenuScenario, LanguageSwitchRedrawsTheMenuAndWritesTheSettings) {
  // Options open on "back" (item 5); five times Up reaches the language.
  const std::string toLanguage =
      "20 key press 40\n21 key press 40\n22 key press 13\n"
      "40 key press 38\n41 key press 38\n42 key press 38\n43 key press 38\n44 key press 38\n";
  GameRun english;
  ASSERT_EQ(RunScript(english, toLanguage + "50 key press 13\n", 60,
                      {"--shot", "48:" + english.Out("before.png"), "--shot",
                       "55:" + english.Out("after.png"), "--dump", "48:" + english.Out("before.txt"),
                       "--dump", "51:" + english.Out("after.txt")}),
            0)
      << english.Stderr();
  EXPECT_EQ(ReadDump(english.Out("before.txt"))["language"], "ENGLISH");
  EXPECT_EQ(ReadDump(english.Out("after.txt"))["language"], "CZECH");
  std::vector<std::string> settings = SettingsValues(english.folder() + "/settings.ini");
  ASSERT_GE(settings.size(), 5u);
  EXPECT_EQ(settings[0], "CZECH");

  // The same frames of a game that started in Czech: the list on the left
  // must match the switched one and differ from the English one.
  GameRun czech;
  czech.WriteFile("settings.ini", [&] {
    std::ifstream in(english.folder() + "/settings.ini", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }());
  ASSERT_EQ(RunScript(czech, toLanguage, 60, {"--shot", "55:" + czech.Out("czech.png")}), 0)
      << czech.Stderr();
  const int x1 = 20, y1 = 120, x2 = 300, y2 = 330;  // the options' texts
  EXPECT_LT(DifferentShare(english.Out("after.png"), czech.Out("czech.png"), x1, y1, x2, y2, 40),
            0.01);
  EXPECT_GT(DifferentShare(english.Out("before.png"), english.Out("after.png"), x1, y1, x2, y2, 40),
            0.02);
}

TEST_F(MenuScenario, VolumesAreSavedWhenTheOptionsAreLeft) {
  // In the options (on "back"): Up to music, Left (80 -> 70); Up to sound,
  // Right (80 -> 90); Up, Up to particles, Left (normal -> minimum); then
  // Down four times to "back".
  const std::string changes =
      "20 key press 40\n21 key press 40\n22 key press 13\n"
      "40 key press 38\n41 key press 37\n42 key press 38\n43 key press 39\n"
      "44 key press 38\n45 key press 38\n46 key press 37\n";
  const std::string back =
      "50 key press 40\n51 key press 40\n52 key press 40\n53 key press 40\n55 key press 13\n";

  GameRun unsaved;
  ASSERT_EQ(RunScript(unsaved, changes, 60), 0) << unsaved.Stderr();
  std::vector<std::string> before = SettingsValues(unsaved.folder() + "/settings.ini");
  ASSERT_GE(before.size(), 5u);
  EXPECT_EQ(before[1], "80") << "nothing is written before the options are left";
  EXPECT_EQ(before[2], "80");

  GameRun saved;
  ASSERT_EQ(RunScript(saved, changes + back, 80, {"--shot", "75:" + saved.Out("shot.png")}), 0)
      << saved.Stderr();
  std::vector<std::string> after = SettingsValues(saved.folder() + "/settings.ini");
  ASSERT_GE(after.size(), 5u);
  EXPECT_EQ(after[0], "ENGLISH");
  EXPECT_EQ(after[1], "70");  // music
  EXPECT_EQ(after[2], "90");  // sound
  EXPECT_EQ(after[3], "0");   // particles
  EXPECT_EQ(after[4], "1");   // background effects untouched
  EXPECT_STREQ(Name(ShownLevel(saved.Out("shot.png"))), Name(Shown::MainList));
}

TEST_F(MenuScenario, WebSiteItemOpensTheMakersPageAndQuits) {
  // Credits open on "back"; Up selects the web-site item.
  GameRun game;
  ASSERT_EQ(RunScript(game,
                      "20 key press 38\n21 key press 38\n22 key press 13\n45 key press 38\n"
                      "50 key press 13\n",
                      100, {"--dump", "90:" + game.Out("late.txt")}),
            0)
      << game.Stderr();
  EXPECT_NE(game.Stderr().find("OPENURL https://tessary.example/halvora"), std::string::npos)
      << game.Stderr();
  EXPECT_FALSE(Exists(game.Out("late.txt"))) << "the game ends after opening the page";

  // Back instead of the web site opens nothing.
  GameRun back;
  ASSERT_EQ(RunScript(back, "20 key press 38\n21 key press 38\n22 key press 13\n50 key press 13\n",
                      60),
            0);
  EXPECT_EQ(back.Stderr().find("OPENURL"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(MenuScenario, InGameMenuPausesContinuesAndLeavesToTheMainMenu) {
  // Play (Enter at 22), new game (Enter at 45, keyboard mode), then the
  // mouse: off keyboard mode, Start of the new game screen with training.
  const std::string toTraining =
      "20 key press 40\n22 key press 13\n45 key press 13\n72 mouse 5 5\n74 pointer 33 25\n"
      "76 button left down\n77 button left up\n";
  // In the mode: Escape, "continue" (x 36, y 21), Escape, "leave" (x 36, y 27).
  const std::string inMode =
      "95 key press 27\n100 pointer 36 21\n102 button left down\n103 button left up\n"
      "110 key press 27\n115 pointer 36 27\n117 button left down\n118 button left up\n";
  GameRun game;
  std::vector<std::string> dumps;
  for (int frame : {90, 96, 105, 112, 117, 125})
    dumps.insert(dumps.end(), {"--dump", std::to_string(frame) + ":" +
                                             game.Out("d" + std::to_string(frame) + ".txt")});
  dumps.insert(dumps.end(), {"--shot", "100:" + game.Out("menu.png")});
  ASSERT_EQ(RunScript(game, toTraining + inMode, 130, dumps), 0) << game.Stderr();

  auto playing = ReadDump(game.Out("d90.txt"));
  ASSERT_EQ(playing["menuState"], "0") << "the new game did not start";
  EXPECT_EQ(playing["gameMode"], "1");
  EXPECT_EQ(playing["paused"], "0");

  auto open = ReadDump(game.Out("d96.txt"));
  EXPECT_EQ(open["inGameMenuOpen"], "1");
  EXPECT_EQ(open["paused"], "1");

  auto continued = ReadDump(game.Out("d105.txt"));
  EXPECT_EQ(continued["inGameMenuOpen"], "0");
  EXPECT_EQ(continued["paused"], "0");
  EXPECT_EQ(continued["textEntryActive"], "0");
  EXPECT_EQ(continued["menuState"], "0");
  EXPECT_EQ(continued["gameMode"], "1");

  auto reopened = ReadDump(game.Out("d112.txt"));
  EXPECT_EQ(reopened["inGameMenuOpen"], "1");
  EXPECT_EQ(reopened["paused"], "1");

  // The click is read while frame 117 is drawn; the main loop turns the
  // request into the planet's leave state after it.
  auto leaving = ReadDump(game.Out("d117.txt"));
  EXPECT_EQ(leaving["gameMode"], "254");
  EXPECT_EQ(leaving["inGameMenuOpen"], "0");
  auto menu = ReadDump(game.Out("d125.txt"));
  EXPECT_EQ(menu["menuState"], "1");
  EXPECT_EQ(menu["paused"], "0");
}

}  // namespace

namespace {

TEST_F(MenuScenario, PlayMenuCrossFadesItsRightHalfToTheChosenScreen) {
  // Play by keys; in the play menu Down, Down selects "space battle" and
  // Enter asks for its screen: the moon picture fades out over ten frames,
  // then the screen fades in.
  GameRun game;
  ASSERT_EQ(RunScript(game,
                      "20 key press 40\n22 key press 13\n45 key press 40\n46 key press 40\n"
                      "47 key press 13\n",
                      95,
                      {"--shot", "46:" + game.Out("picture.png"), "--shot",
                       "90:" + game.Out("screen.png"), "--dump", "90:" + game.Out("d90.txt")}),
            0)
      << game.Stderr();
  EXPECT_STREQ(Name(ShownLevel(game.Out("picture.png"))), Name(Shown::PlayMenu));
  EXPECT_STREQ(Name(ShownLevel(game.Out("screen.png"))), Name(Shown::MainList))
      << "the moon is gone from the right half";
  auto state = ReadDump(game.Out("d90.txt"));
  EXPECT_EQ(state["menuState"], "1");
  EXPECT_EQ(state["messageboxes"], "0") << game.Stderr();
  // The space battle's weapon slots 0..3 hold the four weapon types.
  for (int slot = 0; slot < 4; ++slot)
    EXPECT_EQ(state["weapons[" + std::to_string(slot) + "].type"], std::to_string(slot));
}

}  // namespace
