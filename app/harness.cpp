/*
 * Drives repeatable test runs around the main loop. ParseCommandLine fills the options, and
 * StartHarness applies them and loads the input script. Each frame, HarnessBeforePass injects the
 * script events that are due, HarnessAfterDraw captures the drawn frame before the swap, and
 * HarnessAfterFrame or HarnessLoadingPass records timing, writes state dumps and advances
 * frameIndex, the counter all these hooks share. A run ends by raising quitRequested once the
 * requested number of frames has passed.
 */
#include "app/harness.h"

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "assets/codepage.h"
#include "assets/random.h"
#include "platform/alloc_count.h"
#include "menu/menu.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/png_file.h"
#include "platform/window.h"
#include "services/settings.h"
#include "services/status.h"
#include "services/texts.h"

// StartHarness and the per-frame hooks read this; it must hold the parsed options before
// StartHarness runs.
HarnessOptions harnessOptions;

namespace {

// Owned by the harness for the whole run.
std::vector<ScriptEvent> script;
// Index of the first script event not yet injected; the script is sorted by frame, so everything
// before it is done.
size_t nextScriptEvent = 0;
uint32_t frameIndex = 0;
// Set by the first HarnessBeforePass of a frame and cleared by FinishPass, so a frame injects once
// however often the loop calls in.
bool injectedForFrame = false;
// Reused by every capture so its storage is kept between shots.
std::vector<uint8_t> captureBuffer;

// One record per frame for --timing, reserved before the first frame so that
// recording never allocates.
struct FrameTiming {
  uint8_t menuState, gameMode;
  // Time from the end of the previous record to this one, in microseconds.
  uint32_t micros;
  // Heap allocations counted over the same span.
  uint32_t allocations;
};
std::vector<FrameTiming> timings;
uint64_t lastPassEnd = 0;
uint64_t lastAllocations = 0;

uint64_t NowMicros() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  // A monotonic clock, so changes to the wall clock do not disturb the timings.
  return uint64_t(ts.tv_sec) * 1000000 + uint64_t(ts.tv_nsec) / 1000;
}

bool ParseUint(const std::string& text, uint32_t& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  unsigned long long v = strtoull(text.c_str(), &end, 10);
  // strtoull accepts "-1" by wrapping it, so a leading minus is refused here. Trailing text such
  // as "42x" and values above 32 bits such as "4294967296" fail too; leading spaces are skipped,
  // so " 5" gives 5.
  if (*end || v > 0xFFFFFFFFull || text[0] == '-') return false;
  value = uint32_t(v);
  return true;
}

bool ParseFrameFile(const std::string& arg, std::pair<uint32_t, std::string>& out) {
  size_t colon = arg.find(':');
  // Splits at the first colon: "120:shot.png" gives frame 120 and file "shot.png", and
  // "5:C:\a.png" keeps "C:\a.png" as the file. An empty file part, as in "12:", fails.
  if (colon == std::string::npos || colon + 1 >= arg.size()) return false;
  out.second = arg.substr(colon + 1);
  return ParseUint(arg.substr(0, colon), out.first);
}

void Inject(const ScriptEvent& e) {
  switch (e.kind) {
    // Key and button events go through the platform queue like real input, with only the key or
    // button code. Pointer events set the game's pointer directly, with y flipped into the 0..30
    // upward range.
    case ScriptEvent::KeyDown: PlatformPostMessage({MessageKind::KeyDown, e.a}); break;
    case ScriptEvent::KeyUp: PlatformPostMessage({MessageKind::KeyUp, e.a}); break;
    case ScriptEvent::ButtonDown: PlatformPostMessage({MessageKind::ButtonDown, e.a}); break;
    case ScriptEvent::ButtonUp: PlatformPostMessage({MessageKind::ButtonUp, e.a}); break;
    case ScriptEvent::Pointer:
      pointerX = float(e.a);
      pointerY = float(e.b);
      pointerYUp = 30.0f - pointerY;
      break;
    case ScriptEvent::Mouse: PlatformInjectMouseMotion(e.a, e.b); break;
    case ScriptEvent::Cursor: PlatformInjectCursor(e.a, e.b); break;
    case ScriptEvent::Focus: PlatformInjectFocus(e.a != 0); break;
  }
}

}  // namespace

bool ParseCommandLine(int argc, char** argv, HarnessOptions& o, std::string& error) {
  // The options are reset first, so nothing from an earlier parse survives.
  o = HarnessOptions{};
  int i = 1;
  // "-debugmode" is honoured only as the first argument; anywhere else it is an unknown option.
  if (argc > 1 && std::string(argv[1]) == "-debugmode") {
    o.debugMode = true;
    i = 2;
  }
  for (; i < argc; ++i) {
    std::string arg = argv[i];
    // Consumes the following argument as this option's value, moving i past it.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--windowed") {
      o.windowed = true;
    } else if (arg == "--skip-config") {
      o.skipConfig = true;
    } else if (arg == "--empty") {
      o.emptyFrames = true;
    } else if (arg == "--timing") {
      if (!value(o.timingFile)) return false;
    } else if (arg == "--no-modal") {
      o.noModal = true;
    } else if (arg == "--fixed-step") {
      // A zero step is refused along with a missing or malformed number.
      if (!value(v) || !ParseUint(v, o.fixedStep) || o.fixedStep == 0) {
        error = "--fixed-step needs a number of milliseconds above 0";
        return false;
      }
    } else if (arg == "--seed") {
      if (!value(v) || !ParseUint(v, o.seed)) {
        error = "--seed needs a number";
        return false;
      }
      o.seeded = true;
    } else if (arg == "--frames") {
      uint32_t n;
      if (!value(v) || !ParseUint(v, n)) {
        error = "--frames needs a number";
        return false;
      }
      // Stored only after a valid number; FinishPass treats a negative count as no limit.
      o.frames = n;
    } else if (arg == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (arg == "--shot" || arg == "--dump") {
      std::pair<uint32_t, std::string> ff;
      if (!value(v) || !ParseFrameFile(v, ff)) {
        error = arg + " needs FRAME:FILE";
        return false;
      }
      (arg == "--shot" ? o.shots : o.dumps).push_back(ff);
    } else {
      error = "unknown option " + arg;
      return false;
    }
  }
  return true;
}

// Each line reads "FRAME EVENT ARGS", and "#" starts a comment. Parsing stops at the first bad
// line, reporting its number counted over all lines, blank ones included, and leaving the events
// read so far. For example "10 key press 32" adds a key-down at frame 10 and a key-up at frame 11.
bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
  events.clear();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    size_t hash = line.find('#');
    if (hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::string frameText, what;
    if (!(words >> frameText)) continue;  // blank or comment line
    uint32_t frame;
    auto fail = [&](const char* why) {
      error = "input line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    if (!ParseUint(frameText, frame)) return fail("the line must start with a frame number");
    if (!(words >> what)) return fail("missing event");
    std::string extra;
    if (what == "key") {
      std::string dir;
      int vk;
      if (!(words >> dir >> vk) || vk < 0 || vk > 255) return fail("expected: key down|up|press VK");
      if (dir == "down") {
        events.push_back({frame, ScriptEvent::KeyDown, vk});
      } else if (dir == "up") {
        events.push_back({frame, ScriptEvent::KeyUp, vk});
      } else if (dir == "press") {
        events.push_back({frame, ScriptEvent::KeyDown, vk});
        events.push_back({frame + 1, ScriptEvent::KeyUp, vk});
      } else {
        return fail("expected: key down|up|press VK");
      }
    } else if (what == "button") {
      std::string which, dir;
      if (!(words >> which >> dir)) return fail("expected: button left|right|middle down|up");
      // Buttons are coded left 0, right 1 and middle 2.
      int b = which == "left" ? 0 : which == "right" ? 1 : which == "middle" ? 2 : -1;
      if (b < 0 || (dir != "down" && dir != "up")) return fail("expected: button left|right|middle down|up");
      events.push_back({frame, dir == "down" ? ScriptEvent::ButtonDown : ScriptEvent::ButtonUp, b});
    } else if (what == "pointer" || what == "mouse" || what == "cursor") {
      int x, y;
      if (!(words >> x >> y)) return fail("expected two numbers");
      ScriptEvent::Kind k = what == "pointer" ? ScriptEvent::Pointer
                            : what == "mouse" ? ScriptEvent::Mouse
                                              : ScriptEvent::Cursor;
      events.push_back({frame, k, x, y});
    } else if (what == "focus") {
      std::string state;
      if (!(words >> state) || (state != "on" && state != "off")) return fail("expected: focus on|off");
      // Focus is stored as 1 for on and 0 for off.
      events.push_back({frame, ScriptEvent::Focus, state == "on"});
    } else {
      return fail("unknown event");
    }
    // Any word left over after a complete event fails the line.
    if (words >> extra) return fail("unexpected text after the event");
  }
  // Stable: events of one frame keep the order of the file.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  // Sorted by frame, so HarnessBeforePass can walk the events with one index.
  return true;
}

bool StartHarness(std::string& error) {
  const HarnessOptions& o = harnessOptions;
  SetFixedStep(o.fixedStep);
  if (o.noModal) {
    // Message boxes stop blocking, and URL requests are recorded rather than acted on.
    SetMessageBoxesModal(false);
    PlatformRecordURLsOnly(true);
  }
  // Without --seed the tick count seeds the generator, so runs differ.
  SeedRandom(o.seeded ? o.seed : TickCount());
  frameIndex = 0;
  nextScriptEvent = 0;
  injectedForFrame = false;
  script.clear();
  if (!o.inputFile.empty()) {
    // Read as one block in binary, then parsed. Scripted input mode is turned on only when an
    // input file was given.
    std::ifstream in(o.inputFile, std::ios::binary);
    if (!in) {
      error = "cannot read input file " + o.inputFile;
      return false;
    }
    std::stringstream s;
    s << in.rdbuf();
    if (!ParseInputScript(s.str(), script, error)) return false;
    PlatformUseScriptedInput(true);
  }
  if (!o.timingFile.empty()) {
    // Reserved up front because RecordTiming stops at capacity, so recording never reallocates.
    // Without a frame limit, room is made for 100000 records.
    timings.reserve(o.frames > 0 ? size_t(o.frames) + 1 : 100000);
    lastPassEnd = NowMicros();
    lastAllocations = HeapAllocationCount();
  }
  return true;
}

void WriteTimingFile() {
  if (harnessOptions.timingFile.empty()) return;
  std::ofstream out(harnessOptions.timingFile);
  out << "# frame menuState gameMode micros allocations\n";
  // The record index serves as the frame number, since recording starts at frame 0 and adds one
  // record a frame until capacity.
  for (size_t i = 0; i < timings.size(); ++i)
    out << i << ' ' << int(timings[i].menuState) << ' ' << int(timings[i].gameMode) << ' '
        << timings[i].micros << ' ' << timings[i].allocations << '\n';
}

uint32_t HarnessFrameIndex() { return frameIndex; }

void HarnessBeforePass() {
  if (injectedForFrame) return;
  injectedForFrame = true;
  // Uses frame <= frameIndex, so an event whose frame has already passed is injected late rather
  // than lost.
  while (nextScriptEvent < script.size() && script[nextScriptEvent].frame <= frameIndex)
    Inject(script[nextScriptEvent++]);
}

void HarnessAfterDraw() {
  // Shots fire when the frame matches, each read again from the drawable; this must run before the
  // buffer swap.
  for (const auto& [frame, file] : harnessOptions.shots) {
    if (frame != frameIndex) continue;
    int w, h;
    PlatformDrawableSize(w, h);
    PlatformReadFrame(w, h, captureBuffer);
    if (!WritePng(file, w, h, captureBuffer)) fprintf(stderr, "cannot write capture %s\n", file.c_str());
  }
}

namespace {
void RecordTiming() {
  // Once capacity is reached, further frames go unrecorded.
  if (harnessOptions.timingFile.empty() || timings.size() == timings.capacity()) return;
  const uint64_t now = NowMicros();
  const uint64_t allocations = HeapAllocationCount();
  timings.push_back({menuState, gameMode, uint32_t(now - lastPassEnd),
                     uint32_t(allocations - lastAllocations)});
  // The clock and allocation count are read again after the push, so the recording itself falls
  // outside the next record.
  lastPassEnd = NowMicros();
  lastAllocations = HeapAllocationCount();
}

void FinishPass() {
  RecordTiming();
  // Dumps are written after the timing record, so their cost shows in the next frame's record.
  for (const auto& [frame, file] : harnessOptions.dumps) {
    if (frame != frameIndex) continue;
    std::ofstream out(file, std::ios::binary);
    out << DumpGameState();
    if (!out) fprintf(stderr, "cannot write dump %s\n", file.c_str());
  }
  ++frameIndex;
  injectedForFrame = false;
  // With --frames 3, frames 0, 1 and 2 run, and then frameIndex reaches 3 and quitRequested is
  // raised; a negative count never ends the run.
  if (harnessOptions.frames >= 0 && int64_t(frameIndex) >= harnessOptions.frames) quitRequested = 1;
}
}  // namespace

void HarnessAfterFrame() {
  FinishPass();
  // The fixed clock advances after the frame is finished.
  AdvanceFixedClock();
}

// For passes that draw outside the normal frame: they capture and count as a frame but do not
// advance the fixed clock.
void HarnessLoadingPass() {
  HarnessAfterDraw();
  FinishPass();
}

// Writes one "name value" line per field, with code page 1250 text converted to UTF-8. It ends
// with the status record's lines and a count and numbered list of the logged message boxes.
std::string DumpGameState() {
  std::ostringstream d;
  d << "frame " << frameIndex << '\n';
  d << "menuState " << int(menuState) << '\n';
  d << "gameMode " << int(gameMode) << '\n';
  d << "paused " << int(paused) << '\n';
  d << "inGameMenuOpen " << int(inGameMenuOpen) << '\n';
  d << "textEntryActive " << int(textEntryActive) << '\n';
  d << "frameTime " << frameTime << '\n';
  d << "gameClock " << gameClock << '\n';
  d << "fps " << fps << '\n';
  d << "pointerX " << pointerX << '\n';
  d << "pointerY " << pointerY << '\n';
  d << "flashLevel " << flashLevel << '\n';
  d << "statusMessage " << Utf8FromCp1250(statusMessage) << '\n';
  d << "language " << Utf8FromCp1250(language) << '\n';
  d << "musicVolume " << int(musicVolume) << '\n';
  d << "soundVolume " << int(soundVolume) << '\n';
  d << "particleAmount " << int(particleAmount) << '\n';
  d << "backgroundEffects " << int(backgroundEffects) << '\n';
  d << "resolutionIndex " << int(resolutionIndex) << '\n';
  d << "colorDepth " << int(colorDepth) << '\n';
  d << "menuLevel " << int(menuLevel) << '\n';
  d << "menuSelection " << int(menuSelection) << '\n';
  d << "menuKeyboardMode " << int(menuKeyboardMode) << '\n';
  d << "levelFade " << levelFade << '\n';
  d << "subFade " << subFade << '\n';
  d << "subScreenShown " << int(subScreenShown) << '\n';
  d << "subScreenRequested " << int(subScreenRequested) << '\n';
  d << "inGameSlide " << inGameSlide << '\n';
  d << "screenWidth " << screenWidth << '\n';
  d << "screenHeight " << screenHeight << '\n';
  d << "difficulty " << int(difficulty) << '\n';
  d << "arrivalCode " << int(arrivalCode) << '\n';
  d << "bestScore " << bestScore << '\n';
  d << "texts " << texts.size() << '\n';
  d << "audioSilent " << int(AudioIsSilent()) << '\n';
  d << StatusDumpLines(status);
  const auto& boxes = MessageBoxLog();
  d << "messageboxes " << boxes.size() << '\n';
  for (size_t i = 0; i < boxes.size(); ++i) d << "messagebox " << i << ' ' << boxes[i] << '\n';
  return d.str();
}
