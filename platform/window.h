// Windows, the OpenGL context, input messages, the cursor and the 1000 ms
// timer, on SDL2. One window exists at a time (the configuration window is
// closed before the game window opens).
//
// The event pump hands the main loop the messages it knows from a Windows
// game: key down/up with virtual-key codes, mouse buttons, size, close, quit
// and a timer message every 1000 ms of the platform clock (platform/clock.h).
// Messages the harness injects (scripted input) come first, in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class MessageKind : uint8_t { Quit, Close, KeyDown, KeyUp, ButtonDown, ButtonUp, Size, Timer };
enum MouseButton : int { kLeftButton = 0, kRightButton = 1, kMiddleButton = 2 };

struct PlatformMessage {
  MessageKind kind;
  int a = 0;  // key code, button, width or quit code
  int b = 0;  // height
};

enum class WindowResult { Ok, NoVideo, WindowFailed, ContextFailed, ActivateFailed };

bool PlatformInit();
void PlatformShutdown();

// A window with a compatibility OpenGL context: double buffer, RGBA with the
// given colour bits, 24-bit depth. Borderless windows (the configuration
// window) are centred; the game window grabs the mouse as relative motion.
WindowResult PlatformCreateWindow(const char* caption, int width, int height, int colorBits,
                                  bool borderless, bool gameWindow);
void PlatformDestroyWindow();
bool PlatformHasWindow();
// Switches the game window to full screen at a display mode with exactly this
// size and depth and a refresh rate of at least 50 Hz. False when no such mode
// exists or the switch fails; the window stays as it was.
bool PlatformSetFullScreen(int width, int height, int colorBits);
void PlatformSetTitle(const char* title);
// The window's top-left corner in screen coordinates, and moving it there
// (size unchanged). Under scripted input an injected cursor stays where it is
// on the screen while the window moves beneath it.
void PlatformGetWindowPosition(int& x, int& y);
void PlatformSetWindowPosition(int x, int y);
// The desktop's size on the window's display (the first display when there
// is no window).
void PlatformDesktopSize(int& width, int& height);
void PlatformSwapBuffers();
void PlatformDrawableSize(int& width, int& height);

// Vertical synchronisation. Once a request fails, swap control counts as
// missing from then on (Xvfb refuses it), so the game stops asking.
bool PlatformHasSwapControl();
int PlatformGetSwapInterval();
void PlatformSetSwapInterval(int interval);

// Takes one waiting message; false when none is waiting.
bool PlatformPeekMessage(PlatformMessage& message);
void PlatformPostMessage(const PlatformMessage& message);
void PlatformStartTimer(uint32_t periodMs);
void PlatformStopTimer();

// The cursor in screen coordinates. The game window reads relative mouse
// motion: the position it reports is the last position set plus the motion
// since then, so recentring at (100, 100) and reading back gives exactly the
// movement of the frame.
void PlatformGetCursor(int& x, int& y);
void PlatformSetCursor(int x, int y);
bool PlatformWindowInFront();

// Scripted input for the harness: when active, real keyboard, mouse and focus
// events are ignored and only injected ones count.
void PlatformUseScriptedInput(bool scripted);
void PlatformInjectMouseMotion(int dx, int dy);
void PlatformInjectCursor(int windowX, int windowY);
void PlatformInjectFocus(bool inFront);

// Opens a web address in the user's browser; in the harness it is only recorded.
void PlatformOpenURL(const std::string& url);
const std::vector<std::string>& OpenedURLs();
void PlatformRecordURLsOnly(bool recordOnly);

// Reads the back buffer (RGB rows, top row first).
void PlatformReadFrame(int width, int height, std::vector<uint8_t>& rgb);
