// The harness's command line and input scripts.
#include <gtest/gtest.h>

#include "app/harness.h"

namespace {

// Puts a program name in argv[0] ahead of the arguments. The pointers point into the strings of
// the by-value args, which live until the parse returns. Success or failure is checked here with
// the parser's error shown, and the options come back either way.
HarnessOptions Parse(std::vector<std::string> args, bool expectOk = true) {
  std::vector<char*> argv;
  std::string name = "halvora";
  argv.push_back(name.data());
  for (auto& a : args) argv.push_back(a.data());
  HarnessOptions o;
  std::string error;
  EXPECT_EQ(ParseCommandLine(int(argv.size()), argv.data(), o, error), expectOk) << error;
  return o;
}

// Repeated --shot options add to the list in order instead of replacing each other; shots and
// dumps are frame:file pairs split at the colon.
TEST(HarnessCommandLine, ReadsEveryOption) {
  HarnessOptions o = Parse({"-debugmode", "--windowed", "--skip-config", "--fixed-step", "10",
                            "--seed", "7", "--frames", "300", "--input", "in.txt", "--shot",
                            "5:a.png", "--shot", "9:b.png", "--dump", "12:d.txt", "--no-modal"});
  EXPECT_TRUE(o.debugMode);
  EXPECT_TRUE(o.windowed);
  EXPECT_TRUE(o.skipConfig);
  EXPECT_EQ(o.fixedStep, 10u);
  EXPECT_TRUE(o.seeded);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.frames, 300);
  EXPECT_EQ(o.inputFile, "in.txt");
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[1].first, 9u);
  EXPECT_EQ(o.shots[1].second, "b.png");
  ASSERT_EQ(o.dumps.size(), 1u);
  EXPECT_EQ(o.dumps[0].second, "d.txt");
  EXPECT_TRUE(o.noModal);
}

// -debugmode counts only as the first argument; anywhere later it is rejected and the whole parse
// fails.
TEST(HarnessCommandLine, DebugModeCountsOnlyAsTheFirstArgument) {
  EXPECT_FALSE(Parse({}).debugMode);
  EXPECT_FALSE(Parse({"--windowed", "-debugmode"}, false).debugMode);
}

// Each list must fail: a zero step, a missing value, a negative seed, a non-numeric count, a shot
// without a frame, a dump whose frame is not a number, and an unknown option.
TEST(HarnessCommandLine, RefusesBadValues) {
  for (auto args : std::vector<std::vector<std::string>>{{"--fixed-step", "0"},
                                                         {"--fixed-step"},
                                                         {"--seed", "-3"},
                                                         {"--frames", "ten"},
                                                         {"--shot", "abc.png"},
                                                         {"--dump", "x:y"},
                                                         {"--fullscreen"}})
    Parse(args, false);
}

// Comments after '#' and blank lines are skipped, and events come back sorted by frame whatever
// their order in the script. "key press" becomes a down at its frame and an up one frame later (30
// and 31), "button right" maps to 1 and "focus off" to 0.
TEST(HarnessInput, ParsesEveryEventKindInFrameOrder) {
  std::vector<ScriptEvent> events;
  std::string error;
  const char* script =
      "# a comment line\n"
      "30 key press 13   # Enter\n"
      "\n"
      "10 key down 27\n"
      "11 key up 27\n"
      "12 button right down\n"
      "13 pointer 20 15\n"
      "14 mouse -5 7\n"
      "15 cursor 200 190\n"
      "16 focus off\n";
  ASSERT_TRUE(ParseInputScript(script, events, error)) << error;
  struct Expected {
    uint32_t frame;
    ScriptEvent::Kind kind;
    int a, b;
  };
  const Expected expected[] = {
      {10, ScriptEvent::KeyDown, 27, 0},    {11, ScriptEvent::KeyUp, 27, 0},
      {12, ScriptEvent::ButtonDown, 1, 0},  {13, ScriptEvent::Pointer, 20, 15},
      {14, ScriptEvent::Mouse, -5, 7},      {15, ScriptEvent::Cursor, 200, 190},
      {16, ScriptEvent::Focus, 0, 0},       {30, ScriptEvent::KeyDown, 13, 0},
      {31, ScriptEvent::KeyUp, 13, 0},
  };
  ASSERT_EQ(events.size(), std::size(expected));
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].frame, expected[i].frame) << i;
    EXPECT_EQ(events[i].kind, expected[i].kind) << i;
    EXPECT_EQ(events[i].a, expected[i].a) << i;
    EXPECT_EQ(events[i].b, expected[i].b) << i;
  }
}

TEST(HarnessInput, ReportsTheLineOfABadEvent) {
  const struct {
    const char* script;
    const char* where;
  } cases[] = {
      {"5 key hold 13\n", "input line 1"},
      {"5 key down 13\nx key down 2\n", "input line 2"},
      {"5 key down 300\n", "input line 1"},
      {"1 button left\n", "input line 1"},
      {"1 pointer 3\n", "input line 1"},
      {"1 focus maybe\n", "input line 1"},
      {"1 jump\n", "input line 1"},
      {"1 key down 13 extra\n", "input line 1"},
  };
  for (const auto& c : cases) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.script, events, error)) << c.script;
    EXPECT_NE(error.find(c.where), std::string::npos) << error;
  }
}

}  // namespace
