// The play menu's start screens driven through the real game: each Start sets
// up the status and hands over to the right load state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "support/game_run.h"

namespace {

// Into the play menu by keys, then down to the wanted item and Enter; the
// mouse then moves on both axes, which leaves keyboard mode.
std::string PlayMenuItem(int downs) {
  std::string s = "1 key press 13\n20 key press 40\n22 key press 13\n";
  for (int i = 0; i < downs; ++i) s += std::to_string(45 + i) + " key press 40\n";
  s += std::to_string(45 + downs) + " key press 13\n72 mouse 5 5\n";
  return s;
}

std::string Click(int frame, int x, int y) {
  return std::to_string(frame) + " pointer " + std::to_string(x) + " " + std::to_string(y) + "\n" +
         std::to_string(frame + 2) + " button left down\n" + std::to_string(frame + 3) +
         " button left up\n";
}

TEST(StartScreensScenario, EachStartSetsUpItsGameAndLoadState) {
  if (!getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: run the tests through ./test";
  struct Case {
    const char* name;
    std::string script;
    int startFrame;  // the frame of the click on Start
    std::map<std::string, std::string> expected;
  };
  const Case cases[] = {
      {"new game with training", PlayMenuItem(0) + Click(74, 33, 25), 76,
       {{"menuState", "0"}, {"gameMode", "253"}, {"storyStep", "0"},
        {"mapFolder", "planet\\vycvik\\"}, {"arrivalCode", "10"}}},
      {"new game without training", PlayMenuItem(0) + Click(74, 18, 21) + Click(80, 33, 25), 82,
       {{"menuState", "0"}, {"gameMode", "249"}, {"storyStep", "12"}, {"dockedPlanet", "3"},
        {"hangarName", "Mars"}}},
      {"space battle", PlayMenuItem(2) + Click(74, 33, 25), 76,
       {{"menuState", "0"}, {"gameMode", "251"}, {"storyStep", "65530"}, {"dockedPlanet", "2"},
        {"arrivalCode", "238"}}},
      {"planet battle, left arrow to the last map",
       PlayMenuItem(3) + "74 pointer 16 15\n75 mouse 0 -7\n77 button left down\n78 button left up\n" +
           Click(82, 33, 25),
       84, {{"menuState", "0"}, {"gameMode", "253"}, {"storyStep", "65531"}, {"money", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run;
    run.WriteFile("keys.txt", c.script);
    const std::string atStart = run.Out("start.txt"), after = run.Out("after.txt");
    int code = run.Run({"--windowed", "--skip-config", "--no-modal", "--fixed-step", "10", "--seed",
                        "1", "--frames", std::to_string(c.startFrame + 4), "--input", "keys.txt",
                        "--dump", std::to_string(c.startFrame) + ":" + atStart, "--dump",
                        std::to_string(c.startFrame + 3) + ":" + after});
    ASSERT_EQ(code, 0) << run.Stderr();
    auto state = ReadDump(atStart);
    for (const auto& [name, value] : c.expected) EXPECT_EQ(state[name], value) << name;
    // The planet battle's map is taken from the list by the load state.
    if (c.expected.at("storyStep") == "65531") {
      EXPECT_EQ(ReadDump(after)["mapFolder"], "planet\\arena\\");
    }
  }
}

TEST(StartScreensScenario, DifficultyChoosesTheStartingMoney) {
  if (!getenv("DISPLAY")) GTEST_FAIL() << "no DISPLAY: run the tests through ./test";
  // Difficulty options sit at x 20..24, 25..29, 30..34 on the new-game screen.
  const struct {
    int x;
    const char* money;
  } cases[] = {{22, "16800"}, {27, "12800"}, {32, "9800"}};
  for (const auto& c : cases) {
    GameRun run;
    run.WriteFile("keys.txt", PlayMenuItem(0) + Click(74, c.x, 17) + Click(80, 33, 25));
    int code = run.Run({"--windowed", "--skip-config", "--no-modal", "--fixed-step", "10", "--seed",
                        "1", "--frames", "86", "--input", "keys.txt", "--dump",
                        "82:" + run.Out("start.txt")});
    ASSERT_EQ(code, 0) << run.Stderr();
    auto state = ReadDump(run.Out("start.txt"));
    EXPECT_EQ(state["gameMode"], "253") << c.x;
    EXPECT_EQ(state["money"], c.money) << c.x;
  }
}

}  // namespace
