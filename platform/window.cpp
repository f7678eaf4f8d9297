/*
 * Runs the game's window, OpenGL context and input on SDL, with all state in one module-wide
 * PlatformState. PlatformPeekMessage hands out messages in a fixed order: posted ones first, then
 * translated SDL events, then a timer that is polled on each call. A game window puts the mouse in
 * relative mode and moves a virtual cursor. Scripted input makes real keys, buttons, motion and
 * focus changes ignored, so tests drive them through the Inject functions.
 */
#include "platform/window.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "platform/keymap.h"

namespace {

// A fixed ring of posted and injected messages: posting never allocates.
constexpr int kQueueSize = 256;

// Owned by this module for the whole run; the window fields are reset by
// PlatformDestroyWindow, the input fields live across windows.
struct PlatformState {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool gameWindow = false;
  // Starts true and becomes false for the rest of the run once SDL refuses a swap interval.
  bool swapControl = true;

  // queueHead is the oldest message and queueCount how many there are from it on; the next post
  // goes into slot (head + count) mod kQueueSize.
  PlatformMessage queue[kQueueSize];
  int queueHead = 0;
  int queueCount = 0;

  bool timerOn = false;
  uint32_t timerPeriod = 1000;
  // The tick at which the timer next fires, compared by wrapping subtraction so the 32-bit tick
  // count may wrap.
  uint32_t nextTimer = 0;

  int cursorX = 100;  // the game window's virtual cursor
  int cursorY = 100;
  // Set by the first PlatformInjectCursor; until then a scripted cursor reads as the window's top
  // left corner.
  bool injectedCursor = false;
  int injectedX = 0;
  int injectedY = 0;
  // Follows SDL focus events unless input is scripted, when only PlatformInjectFocus changes it.
  bool inFront = true;
  bool scripted = false;
  bool recordURLsOnly = false;
  std::vector<std::string> openedURLs;
};

PlatformState ps;

// Returns true with a game message in m, or false for events that only update state here (focus,
// mouse motion) or that the game ignores; on false the caller keeps polling.
bool TranslateEvent(const SDL_Event& e, PlatformMessage& m) {
  switch (e.type) {
    case SDL_QUIT:
      m = {MessageKind::Close};
      return true;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          m = {MessageKind::Close};
          return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          m = {MessageKind::Size, e.window.data1, e.window.data2};
          return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (!ps.scripted) ps.inFront = true;
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (!ps.scripted) ps.inFront = false;
          return false;
        default:
          return false;
      }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys send repeats; the game's keys[] wants one down per press.
      if (ps.scripted || e.key.repeat) return false;
      uint8_t vk = VirtualKeyFromSdl(e.key.keysym.sym);
      if (!vk) return false;
      m = {e.type == SDL_KEYDOWN ? MessageKind::KeyDown : MessageKind::KeyUp, vk};
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ps.scripted) return false;
      int button = e.button.button == SDL_BUTTON_LEFT    ? kLeftButton
                   : e.button.button == SDL_BUTTON_RIGHT ? kRightButton
                   : e.button.button == SDL_BUTTON_MIDDLE ? kMiddleButton
                                                          : -1;
      if (button < 0) return false;
      m = {e.type == SDL_MOUSEBUTTONDOWN ? MessageKind::ButtonDown : MessageKind::ButtonUp, button};
      return true;
    }
    case SDL_MOUSEMOTION:
      // Relative motion moves the virtual cursor only in a game window, and the result is not
      // clamped to the window.
      if (!ps.scripted && ps.gameWindow) {
        ps.cursorX += e.motion.xrel;
        ps.cursorY += e.motion.yrel;
      }
      return false;
    default:
      return false;
  }
}

// 16 asks for 5-6-5 colour with no alpha; any other value asks for 8 bits per channel with alpha.
void SetColourAttributes(int colorBits) {
  if (colorBits == 16) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  }
}

}  // namespace

bool PlatformInit() {
  // Keeps a fullscreen window from minimizing when focus moves to another window.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    fprintf(stderr, "SDL_Init failed: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

void PlatformShutdown() {
  PlatformDestroyWindow();
  SDL_Quit();
}

WindowResult PlatformCreateWindow(const char* caption, int width, int height, int colorBits,
                                  bool borderless, bool gameWindow) {
  // Each failure returns its own result; a window or context already created stays in ps for
  // PlatformDestroyWindow to release.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return WindowResult::NoVideo;
  // These attributes must be set before SDL_CreateWindow; the compatibility profile keeps
  // fixed-function calls such as display lists and glBegin available.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SetColourAttributes(colorBits);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | (borderless ? SDL_WINDOW_BORDERLESS : 0);
  ps.window = SDL_CreateWindow(caption, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
  if (!ps.window) {
    fprintf(stderr, "SDL_CreateWindow failed: %s\n", SDL_GetError());
    return WindowResult::WindowFailed;
  }
  ps.context = SDL_GL_CreateContext(ps.window);
  if (!ps.context) {
    fprintf(stderr, "SDL_GL_CreateContext failed: %s\n", SDL_GetError());
    return WindowResult::ContextFailed;
  }
  if (SDL_GL_MakeCurrent(ps.window, ps.context) != 0) {
    fprintf(stderr, "SDL_GL_MakeCurrent failed: %s\n", SDL_GetError());
    return WindowResult::ActivateFailed;
  }
  ps.gameWindow = gameWindow;
  ps.cursorX = ps.cursorY = 100;
  if (gameWindow) {
    SDL_ShowCursor(SDL_DISABLE);
    // Relative mode keeps the real pointer captured so motion keeps arriving as deltas; scripted
    // runs leave the pointer free.
    if (!ps.scripted) SDL_SetRelativeMouseMode(SDL_TRUE);
  }
  SDL_RaiseWindow(ps.window);
  return WindowResult::Ok;
}

void PlatformDestroyWindow() {
  // Relative mode is released while the window still exists, and the context is made non-current
  // before it is deleted.
  if (ps.window) SDL_SetRelativeMouseMode(SDL_FALSE);
  if (ps.context) {
    SDL_GL_MakeCurrent(ps.window, nullptr);
    SDL_GL_DeleteContext(ps.context);
    ps.context = nullptr;
  }
  if (ps.window) {
    SDL_DestroyWindow(ps.window);
    ps.window = nullptr;
  }
  ps.gameWindow = false;
  SDL_ShowCursor(SDL_ENABLE);
}

bool PlatformHasWindow() { return ps.window != nullptr; }

bool PlatformSetFullScreen(int width, int height, int colorBits) {
  if (!ps.window) return false;
  int display = SDL_GetWindowDisplayIndex(ps.window);
  if (display < 0) display = 0;
  SDL_DisplayMode chosen{};
  bool found = false;
  int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
    int bits = SDL_BITSPERPIXEL(mode.format);
    // X servers report 32-bit modes as 24 bits of colour.
    bool depthMatches = colorBits == 16 ? (bits == 15 || bits == 16) : (bits == 24 || bits == 32);
    // A refresh rate of 0 means the driver does not say; such a mode is taken.
    bool refreshOk = mode.refresh_rate == 0 || mode.refresh_rate >= 50;
    // Example: a request for 800x600 at 16 bits takes an 800x600 mode that reports 15 or 16 bits
    // at 60 Hz or an unspecified rate, but not one at 24 bits or 30 Hz.
    if (mode.w == width && mode.h == height && depthMatches && refreshOk) {
      chosen = mode;
      found = true;  // the last match in enumeration order wins
    }
  }
  if (!found) return false;
  if (SDL_SetWindowDisplayMode(ps.window, &chosen) != 0) return false;
  return SDL_SetWindowFullscreen(ps.window, SDL_WINDOW_FULLSCREEN) == 0;
}

void PlatformSetTitle(const char* title) {
  if (ps.window) SDL_SetWindowTitle(ps.window, title);
}

void PlatformGetWindowPosition(int& x, int& y) {
  x = y = 0;
  if (ps.window) SDL_GetWindowPosition(ps.window, &x, &y);
}

void PlatformSetWindowPosition(int x, int y) {
  if (!ps.window) return;
  int oldX, oldY, newX, newY;
  SDL_GetWindowPosition(ps.window, &oldX, &oldY);
  SDL_SetWindowPosition(ps.window, x, y);
  // The injected cursor is kept in window pixels: shift it by the distance
  // the window really moved, so it stays on the same screen pixel.
  SDL_GetWindowPosition(ps.window, &newX, &newY);
  if (ps.scripted && ps.injectedCursor) {
    ps.injectedX -= newX - oldX;
    ps.injectedY -= newY - oldY;
  }
}

void PlatformDesktopSize(int& width, int& height) {
  width = height = 0;
  int display = ps.window ? SDL_GetWindowDisplayIndex(ps.window) : 0;
  if (display < 0) display = 0;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(display, &mode) != 0) return;
  width = mode.w;
  height = mode.h;
}

void PlatformSwapBuffers() {
  if (ps.window) SDL_GL_SwapWindow(ps.window);
}

void PlatformDrawableSize(int& width, int& height) {
  width = height = 0;
  if (ps.window) SDL_GL_GetDrawableSize(ps.window, &width, &height);
}

bool PlatformHasSwapControl() { return ps.swapControl && ps.context; }

int PlatformGetSwapInterval() { return SDL_GL_GetSwapInterval(); }

void PlatformSetSwapInterval(int interval) {
  if (SDL_GL_SetSwapInterval(interval) != 0) ps.swapControl = false;
}

bool PlatformPeekMessage(PlatformMessage& message) {
  // Posted messages come before any SDL event, in the order they were posted.
  if (ps.queueCount > 0) {
    message = ps.queue[ps.queueHead];
    ps.queueHead = (ps.queueHead + 1) % kQueueSize;
    --ps.queueCount;
    return true;
  }
  SDL_Event e;
  // Events that do not translate are consumed and skipped, so one call may drain several.
  while (SDL_PollEvent(&e))
    if (TranslateEvent(e, message)) return true;
  if (ps.timerOn) {
    uint32_t now = TickCount();
    if (int32_t(now - ps.nextTimer) >= 0) {
      ps.nextTimer += ps.timerPeriod;
      // After a long stall the timer fires once, not once per missed period.
      if (int32_t(now - ps.nextTimer) >= 0) ps.nextTimer = now + ps.timerPeriod;
      message = {MessageKind::Timer, 1};
      return true;
    }
  }
  return false;
}

void PlatformPostMessage(const PlatformMessage& message) {
  if (ps.queueCount == kQueueSize) return;  // a full queue drops, as a full Windows queue does
  ps.queue[(ps.queueHead + ps.queueCount) % kQueueSize] = message;
  ++ps.queueCount;
}

void PlatformStartTimer(uint32_t periodMs) {
  ps.timerOn = true;
  ps.timerPeriod = periodMs;
  ps.nextTimer = TickCount() + periodMs;
}

void PlatformStopTimer() { ps.timerOn = false; }

void PlatformGetCursor(int& x, int& y) {
  // A game window reports the virtual cursor; otherwise the result is in screen coordinates: the
  // window position plus the injected offset when scripted, else the global pointer.
  if (ps.gameWindow) {
    x = ps.cursorX;
    y = ps.cursorY;
    return;
  }
  int wx = 0, wy = 0;
  if (ps.window) SDL_GetWindowPosition(ps.window, &wx, &wy);
  if (ps.scripted) {
    x = wx + (ps.injectedCursor ? ps.injectedX : 0);
    y = wy + (ps.injectedCursor ? ps.injectedY : 0);
    return;
  }
  SDL_GetGlobalMouseState(&x, &y);
}

void PlatformSetCursor(int x, int y) {
  if (ps.gameWindow) {
    ps.cursorX = x;
    ps.cursorY = y;
    return;
  }
  // Scripted runs never move the real pointer, so outside a game window setting the cursor then
  // has no effect.
  if (!ps.scripted) SDL_WarpMouseGlobal(x, y);
}

bool PlatformWindowInFront() { return ps.window && ps.inFront; }

void PlatformUseScriptedInput(bool scripted) { ps.scripted = scripted; }

void PlatformInjectMouseMotion(int dx, int dy) {
  ps.cursorX += dx;
  ps.cursorY += dy;
}

void PlatformInjectCursor(int windowX, int windowY) {
  ps.injectedCursor = true;
  ps.injectedX = windowX;
  ps.injectedY = windowY;
}

void PlatformInjectFocus(bool inFront) { ps.inFront = inFront; }

void PlatformOpenURL(const std::string& url) {
  // Recorded before opening, so OpenedURLs lists every request even when SDL fails to open it.
  ps.openedURLs.push_back(url);
  if (ps.recordURLsOnly) {
    fprintf(stderr, "OPENURL %s\n", url.c_str());
    return;
  }
  SDL_OpenURL(url.c_str());
}

const std::vector<std::string>& OpenedURLs() { return ps.openedURLs; }
void PlatformRecordURLsOnly(bool recordOnly) { ps.recordURLsOnly = recordOnly; }

void PlatformReadFrame(int width, int height, std::vector<uint8_t>& rgb) {
  // Sized and zeroed first, so without a context the caller still gets a black buffer of width *
  // height * 3 bytes.
  rgb.assign(size_t(width) * size_t(height) * 3, 0);
  if (!ps.context || width <= 0 || height <= 0) return;
  std::vector<uint8_t> bottomUp(rgb.size());
  // Alignment 1 keeps rows at exactly width * 3 bytes; with the default of 4, a width of 101 would
  // give 303-byte rows padded to 304.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL returns the bottom row first, so rows are copied in reverse to give the top-first order
  // WritePng expects.
  size_t row = size_t(width) * 3;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[size_t(height - 1 - y) * row], row, &rgb[size_t(y) * row]);
}
