// The configuration window under the test harness: the game binary runs
// without --skip-config, so the first passes are the 256 × 256 window, driven
// by scripted cursor positions (window pixels), clicks and keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_file.h"
#include "support/game_run.h"

namespace {

const char kAdvice[] = "Info: Doporučujeme 32 bitů! We recommend 32 bits!";

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A settings file in the game's positional layout, but with LF line ends and
// comment lines of its own, so that a file the game rewrote (CR LF, its own
// comments) never equals it byte for byte.
std::string SettingsFile(const std::string& language, int resolution, int depth) {
  std::ostringstream s;
  s << "# language\n"
    << language << "\n# music\n80\n# sound\n80\n# particles\n1\n"
    << "# background\n1\n# resolution\n"
    << resolution << "\n# bpp\n"
    << depth << "\n";
  return s.str();
}

// The value lines of a settings file: language, resolution index, depth.
struct SettingsValues {
  std::string language, resolution, depth;
};
SettingsValues ReadSettingsValues(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 14) return {};
  return {lines[1], lines[11], lines[13]};
}

class ConfigWindowScenario : public testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: run the tests through ./test";
  }
  // The harness options of the other scenarios, but with the window shown.
  static std::vector<std::string> Args(std::initializer_list<std::string> extra) {
    std::vector<std::string> args = {"--windowed", "--no-modal", "--fixed-step",
                                     "10",         "--seed",     "1"};
    args.insert(args.end(), extra);
    return args;
  }
  std::string SettingsPath() const { return run.folder() + "/settings.ini"; }
  GameRun run;
};

// Clicks are a button press on one pass and its release on the next.
std::string Click(int pass, int x, int y) {
  return std::to_string(pass) + " cursor " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(pass) + " button left down\n" + std::to_string(pass + 1) +
         " button left up\n";
}

struct Session {
  const char* name;
  std::string startLanguage;
  int startResolution, startDepth;
  std::string script;
  int closingPass;  // the configuration pass that ends the window
  bool accepted;
  int adviceBoxes;  // "we recommend 32 bits" boxes shown
  // Accepted sessions: the settings the game then runs with.
  const char* language = "";
  int resolution = 0, depth = 0, width = 0, height = 0;
};

TEST_F(ConfigWindowScenario, ScriptedSessionsChooseAcceptOrLeave) {
  const Session sessions[] = {
      // Enter is still held when the game starts: the press was used up, so
      // it does not skip the logo as well.
      {"Enter accepts without touching OK", "english", 1, 32, "2 key down 13\n", 2, true, 0,
       "english", 1, 32, 1024, 768},
      {"clicks choose 1280 x 720, 16 bits and Czech, then OK", "english", 0, 32,
       Click(0, 50, 140) + Click(3, 170, 94) + Click(6, 44, 208) + Click(9, 220, 193), 9, true, 1,
       "CZECH", 3, 16, 1280, 720},
      {"a click on 1280 x 960 and on English", "czech", 3, 16,
       Click(0, 80, 110) + Click(2, 150, 200) + "5 key press 13\n", 5, true, 0, "ENGLISH", 2, 16,
       1280, 960},
      // Every box tests strict bounds: its edge pixels are outside.
      {"clicks on box edges change nothing", "czech", 0, 32,
       Click(0, 15, 140) + Click(2, 50, 128) + Click(4, 142, 94) + Click(6, 78, 208) +
           Click(8, 236, 9) + Click(10, 245, 193) + "12 key press 13\n",
       12, true, 0, "czech", 0, 32, 800, 600},
      // The advice comes with each click on 16 while 32 is set, not with every
      // pass the cursor rests there, and never when 16 is already set.
      {"16 bits advised against once per click", "english", 0, 32,
       Click(0, 170, 94) + Click(3, 170, 126) + Click(6, 170, 94) + Click(9, 170, 94) +
           "14 key press 13\n",
       14, true, 2, "english", 0, 16, 800, 600},
      {"resting on 16 without a click changes nothing", "english", 0, 32,
       "0 cursor 170 94\n4 key press 13\n", 4, true, 0, "english", 0, 32, 800, 600},
      // A press counts on the pass it arrives; holding the button and moving
      // over another row does not choose that row too.
      {"a held button clicks once", "english", 0, 32,
       "0 cursor 50 140\n0 button left down\n2 cursor 50 76\n4 button left up\n"
       "5 key press 13\n",
       5, true, 0, "english", 3, 32, 1280, 720},
      {"16 when already 16 shows nothing", "english", 0, 16, Click(0, 170, 94) + "3 key press 13\n",
       3, true, 0, "english", 0, 16, 800, 600},
      // The advice is shown, but the choice of 16 bits is thrown away.
      {"Escape leaves without accepting", "english", 0, 32,
       Click(0, 50, 140) + Click(2, 170, 94) + "4 key press 27\n", 4, false, 1},
      {"the close box leaves without accepting", "english", 0, 32,
       Click(0, 50, 140) + Click(2, 243, 9), 2, false, 0},
  };
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    GameRun session;
    const std::string before = SettingsFile(s.startLanguage, s.startResolution, s.startDepth);
    session.WriteFile("settings.ini", before);
    session.WriteFile("script.txt", s.script);
    const std::string lastPass = session.Out("last_pass.txt"), firstFrame = session.Out("game.txt");
    // The window's passes are 0..closingPass; the loading screen is the next
    // pass and the game's first frame the one after it.
    const int code =
        session.Run(Args({"--input", "script.txt", "--frames", std::to_string(s.closingPass + 4),
                          "--dump", std::to_string(s.closingPass) + ":" + lastPass, "--dump",
                          std::to_string(s.closingPass + 2) + ":" + firstFrame}));
    ASSERT_EQ(code, 0) << session.Stderr();
    const std::string after = Slurp(session.folder() + "/settings.ini");
    auto last = ReadDump(lastPass);
    EXPECT_EQ(last["texts"], "0") << "the pass was not a configuration pass";
    // No box but the advice, once per click on 16 while 32 was set.
    EXPECT_EQ(Count(session.Stderr(), std::string("MESSAGEBOX ") + kAdvice), s.adviceBoxes);
    EXPECT_EQ(Count(session.Stderr(), "MESSAGEBOX"), s.adviceBoxes) << session.Stderr();

    if (!s.accepted) {
      EXPECT_EQ(after, before) << "settings.ini was written";
      EXPECT_FALSE(Exists(firstFrame)) << "the game window opened";
      continue;
    }
    EXPECT_NE(after, before) << "settings.ini was not written";
    const SettingsValues values = ReadSettingsValues(after);
    EXPECT_EQ(values.language, s.language);
    EXPECT_EQ(values.resolution, std::to_string(s.resolution));
    EXPECT_EQ(values.depth, std::to_string(s.depth));

    ASSERT_TRUE(Exists(firstFrame)) << "the game did not start\n" << session.Stderr();
    auto game = ReadDump(firstFrame);
    EXPECT_NE(game["texts"], "0") << "not a game frame";
    EXPECT_EQ(game["menuState"], "255");
    EXPECT_EQ(game["language"], s.language);
    EXPECT_EQ(game["screenWidth"], std::to_string(s.width));
    EXPECT_EQ(game["screenHeight"], std::to_string(s.height));
    // No other box was shown, and each advice is listed in the dump.
    EXPECT_EQ(game["messageboxes"], std::to_string(s.adviceBoxes)) << session.Stderr();
    EXPECT_EQ(Count(Slurp(firstFrame), kAdvice), s.adviceBoxes);
  }
}

// Dragging by the title strip moves the window but clicks nothing: while the
// button is held the cursor is kept at the strip's middle, outside every box;
// once it is let go the window takes clicks again. (Where the window went is
// not in the dump; tests/gl/window_move_gl_test.cpp covers the move.)
TEST_F(ConfigWindowScenario, DraggingTheTitleStripChoosesNothing) {
  run.WriteFile("settings.ini", SettingsFile("english", 1, 32));
  run.WriteFile("script.txt",
                "0 cursor 60 10\n"
                "1 button left down\n"
                "3 cursor 20 15      # the pointer moves on while the button is held\n"
                "6 button left up\n" +
                    Click(8, 50, 140) + "10 key press 13\n");
  const int code =
      run.Run(Args({"--input", "script.txt", "--frames", "14", "--dump",
                    "7:" + run.Out("dragged.txt"), "--dump", "12:" + run.Out("game.txt")}));
  ASSERT_EQ(code, 0) << run.Stderr();
  auto dragged = ReadDump(run.Out("dragged.txt"));
  EXPECT_EQ(dragged["texts"], "0");
  auto game = ReadDump(run.Out("game.txt"));
  EXPECT_EQ(game["screenWidth"], "1280");
  EXPECT_EQ(game["screenHeight"], "720");
  EXPECT_EQ(game["messageboxes"], "0");
  EXPECT_EQ(ReadSettingsValues(Slurp(SettingsPath())).resolution, "3");
}

// The window's close message (SDL makes one of SIGTERM, which `timeout`
// sends) ends the program without accepting. Ignoring it would leave the
// process to be killed five seconds later (status 137 instead of 124).
TEST_F(ConfigWindowScenario, ClosingTheWindowEndsTheProgramWithoutWritingSettings) {
  const std::string before = SettingsFile("english", 0, 32);
  run.WriteFile("settings.ini", before);
  // An empty script: the real pointer and keyboard are ignored.
  run.WriteFile("script.txt", "# no input\n");
  const int code =
      run.Run(Args({"--input", "script.txt", "--dump", "1:" + run.Out("open.txt")}), 8);
  EXPECT_EQ(code, 124) << "the close message did not end the program\n" << run.Stderr();
  EXPECT_TRUE(Exists(run.Out("open.txt"))) << "the window never drew";
  EXPECT_EQ(Slurp(SettingsPath()), before);
}

// A video driver without OpenGL cannot make the window: the player sees the
// error box and the program ends with nothing written.
TEST_F(ConfigWindowScenario, WindowCreationFailureShowsItsMessage) {
  const std::string before = SettingsFile("english", 0, 32);
  run.WriteFile("settings.ini", before);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const int code = run.Run(Args({"--frames", "5"}));
  unsetenv("SDL_VIDEODRIVER");
  EXPECT_EQ(code, 0) << run.Stderr();
  EXPECT_NE(run.Stderr().find("MESSAGEBOX Error: Chyba při vytváření okna!"), std::string::npos)
      << run.Stderr();
  EXPECT_EQ(Slurp(SettingsPath()), before);
}

// Screenshots of configuration passes: the artwork upright, the chosen rows
// in the selection blue, a hovered box lifted, and the glow on the language
// in use.
TEST_F(ConfigWindowScenario, ScreenshotsShowTheArtworkAndItsHighlights) {
  run.WriteFile("settings.ini", SettingsFile("english", 0, 32));
  run.WriteFile("script.txt",
                "0 cursor 50 76      # over the 1024 x 768 row\n"
                "1 cursor 220 193    # over OK\n" +
                    Click(2, 44, 208) +  // Czech
                    "3 cursor 128 165    # over no box\n"
                    "4 key press 27\n");
  const int code =
      run.Run(Args({"--input", "script.txt", "--frames", "8", "--shot", "0:" + run.Out("row.png"),
                    "--shot", "1:" + run.Out("ok.png"), "--shot", "3:" + run.Out("czech.png")}));
  ASSERT_EQ(code, 0) << run.Stderr();

  struct Shot {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    // Mean colour of the 4 × 4 pixels from (x, y).
    std::vector<double> Patch(int x, int y) const {
      std::vector<double> mean(3, 0);
      for (int py = y; py < y + 4; ++py)
        for (int px = x; px < x + 4; ++px)
          for (int c = 0; c < 3; ++c)
            mean[c] += rgb[(size_t(py) * size_t(w) + size_t(px)) * 3 + c] / 16.0;
      return mean;
    }
    // Pixels whose blue is above `blue`: the labels are near white, the
    // headings and the hint a paler steel blue, the ground far darker.
    int TextIn(int x0, int y0, int x1, int y1, int blue) const {
      int n = 0;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
          if (rgb[(size_t(y) * size_t(w) + size_t(x)) * 3 + 2] > blue) ++n;
      return n;
    }
  };
  Shot row, ok, czech;
  ASSERT_TRUE(ReadPng(run.Out("row.png"), row.w, row.h, row.rgb));
  ASSERT_TRUE(ReadPng(run.Out("ok.png"), ok.w, ok.h, ok.rgb));
  ASSERT_TRUE(ReadPng(run.Out("czech.png"), czech.w, czech.h, czech.rgb));
  ASSERT_EQ(row.w, 256);
  ASSERT_EQ(row.h, 256);

  // Upright: the window's name is in the title strip at the top and the
  // hint along the foot, with label text in the rows between.
  EXPECT_GT(row.TextIn(18, 2, 150, 19, 235), 60) << "no title at the top";
  EXPECT_GT(row.TextIn(30, 236, 226, 252, 150), 40) << "no hint at the foot";
  EXPECT_EQ(row.TextIn(30, 236, 226, 252, 235), 0) << "white text at the foot";
  EXPECT_GT(row.TextIn(20, 100, 92, 116, 235), 40) << "no label in the 1280 x 960 row";
  EXPECT_GT(row.TextIn(200, 180, 242, 207, 235), 40) << "no OK on the OK box";

  auto diff = [](const std::vector<double>& a, const std::vector<double>& b, int c) {
    return a[c] - b[c];
  };
  // The same pixels hovered and not: (0.35)² of white is added, about 31.
  const auto rowHovered = row.Patch(18, 72), rowPlain = ok.Patch(18, 72);
  const auto okHovered = ok.Patch(200, 181), okPlain = row.Patch(200, 181);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(diff(rowHovered, rowPlain, c), 31, 6) << "hovered row, channel " << c;
    EXPECT_NEAR(diff(okHovered, okPlain, c), 31, 6) << "hovered OK, channel " << c;
  }
  // The chosen rows (800 x 600, 32 bit) against their plain neighbours:
  // the selection adds (0.45, 0.45, 0.6)², a blue lift.
  const auto chosenRow = row.Patch(18, 40), plainRow = row.Patch(18, 104);
  const auto chosenDepth = row.Patch(145, 122), plainDepth = row.Patch(145, 90);
  EXPECT_GT(diff(chosenRow, plainRow, 0), 35);
  EXPECT_GT(diff(chosenRow, plainRow, 2), 75);
  EXPECT_GT(diff(chosenDepth, plainDepth, 0), 35);
  EXPECT_GT(diff(chosenDepth, plainDepth, 2), 75);
  // The plain boxes are mid-dark, so that every highlight shows.
  EXPECT_LT(plainRow[2], 120);
  EXPECT_GT(plainRow[2], 30);

  // English in use at first; after the click on Czech the glow moved there.
  const auto czechBefore = row.Patch(42, 206), czechAfter = czech.Patch(42, 206);
  const auto englishBefore = row.Patch(136, 206), englishAfter = czech.Patch(136, 206);
  EXPECT_GT(diff(czechAfter, czechBefore, 1), 50);
  EXPECT_LT(diff(englishAfter, englishBefore, 1), -50);
}

}  // namespace
