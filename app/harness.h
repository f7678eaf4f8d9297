// Command-line options and the test harness: a fixed-step clock, a seeded
// random generator, scripted input, frame captures and state dumps.
//
// One counter numbers every drawn pass from 0; scripted input for frame F is
// applied before frame F is drawn, and captures and dumps are written after it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ScriptEvent {
  enum Kind : uint8_t { KeyDown, KeyUp, ButtonDown, ButtonUp, Pointer, Mouse, Cursor, Focus };
  uint32_t frame;
  Kind kind;
  int a = 0;  // key code, button, x, dx or focus flag
  int b = 0;  // y, dy
};

struct HarnessOptions {
  bool windowed = false;
  bool skipConfig = false;
  uint32_t fixedStep = 0;  // 0 = real clock
  bool seeded = false;
  uint32_t seed = 0;
  int64_t frames = -1;  // quit after this many frames; -1 = run until closed
  std::string inputFile;
  std::vector<std::pair<uint32_t, std::string>> shots;
  std::vector<std::pair<uint32_t, std::string>> dumps;
  bool noModal = false;
  bool debugMode = false;  // "-debugmode" as the first argument
  // Benchmarks: per-frame wall-clock times and heap allocations written to
  // this file at exit; --empty draws nothing but a clear (the baseline).
  std::string timingFile;
  bool emptyFrames = false;
};

extern HarnessOptions harnessOptions;

// Parses the command line; on a bad option fills error and returns false.
bool ParseCommandLine(int argc, char** argv, HarnessOptions& options, std::string& error);
// Parses an input script; on a bad line fills error (with its line number).
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error);

// Applies the options that must be in force before the game starts (clock,
// message boxes, input source) and loads the input script.
bool StartHarness(std::string& error);

uint32_t HarnessFrameIndex();
void HarnessBeforePass();  // injects the scripted input of the coming frame
void HarnessAfterDraw();   // writes the frame's capture, before the swap
void HarnessAfterFrame();  // dumps, counts the frame, moves the fixed clock, --frames
// The loading screen counts as one drawn pass (so a capture can show it); it
// does not move the clock.
void HarnessLoadingPass();

// Writes the --timing file (at the end of the run).
void WriteTimingFile();

// The game-state dump: "name value" lines.
std::string DumpGameState();
