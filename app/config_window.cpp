// The configuration window: a small borderless 256 × 256 window shown before
// the game, where the player picks the resolution, the colour depth and the
// language and accepts with OK or Enter (Escape or the close box leave the
// game without writing anything).
//
// The window has its own OpenGL context and draws its artwork as one quad
// with the hover and selection highlights added over it; the boxes it tests
// the cursor against are those of app/config_window.h.
#include "app/config_window.h"

#include <GL/gl.h>

#include "app/harness.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "assets/codepage.h"
#include "assets/gl_utils.h"
#include "assets/message_box.h"
#include "assets/text_utils.h"
#include "assets/textures.h"
#include "platform/window.h"
#include "services/settings.h"

namespace {

// The window's state, owned by RunConfigWindow and reset each time it starts.
uint8_t configAccepted = 0;  // left with OK or Enter
uint8_t configDragging = 0;  // being dragged by its title strip

const char kConfigCaption[] = "Halvor wars konfig";

// The artwork and the glow, loaded when the window opens and deleted before
// it closes (while its context is still current); 0 when not loaded.
uint32_t artTexture = 0;
uint32_t glowTexture = 0;

// Where the cursor sits when the drag moves the window: the middle of the
// title strip.
constexpr int kDragAnchorX = 128;
constexpr int kDragAnchorY = 10;

void ErrorBox(const char* utf8Text) {
  GameMessageBox("Error", Cp1250FromUtf8(utf8Text), MessageIcon::Error);
}

// Window pixels with y downwards, for the whole window.
void SetConfigView() {
  glViewport(0, 0, kConfigWindowSize, kConfigWindowSize);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kConfigWindowSize, kConfigWindowSize, 0, 1, -1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

bool OpenConfigWindow() {
  WindowResult made =
      PlatformCreateWindow(kConfigCaption, kConfigWindowSize, kConfigWindowSize, 32, true, false);
  if (made == WindowResult::Ok) {
    SetConfigView();
    return true;
  }
  PlatformDestroyWindow();  // whatever part of it was made
  switch (made) {
    case WindowResult::NoVideo:
    case WindowResult::WindowFailed:
      ErrorBox("Chyba při vytváření okna!");
      break;
    case WindowResult::ContextFailed:
      ErrorBox("Chyba při vytváření OpenGL renderovacího kontextu");
      break;
    case WindowResult::ActivateFailed:
      ErrorBox("Chyba při aktivování OpenGL renderovacího kontextu");
      break;
    case WindowResult::Ok:
      break;
  }
  return false;
}

void CloseConfigWindow() {
  if (artTexture) glDeleteTextures(1, &artTexture);
  if (glowTexture) glDeleteTextures(1, &glowTexture);
  artTexture = glowTexture = 0;
  PlatformDestroyWindow();
}

// The window's own message handling: the game window's input subset (keys,
// left and right button, close) plus a size change that restores the
// window's pixel view; there is no timer.
void HandleConfigMessage(const PlatformMessage& m) {
  switch (m.kind) {
    case MessageKind::Size:
      SetConfigView();
      break;
    case MessageKind::Close:
    case MessageKind::KeyDown:
    case MessageKind::KeyUp:
      HandleWindowMessage(m);
      break;
    case MessageKind::ButtonDown:
    case MessageKind::ButtonUp:
      if (m.a == kLeftButton || m.a == kRightButton) HandleWindowMessage(m);
      break;
    case MessageKind::Timer:
    case MessageKind::Quit:
      break;
  }
}

void Quad(const ConfigBox& box) {
  glBegin(GL_QUADS);
  glVertex2i(box.x0, box.y0);
  glVertex2i(box.x1, box.y0);
  glVertex2i(box.x1, box.y1);
  glVertex2i(box.x0, box.y1);
  glEnd();
}

// A textured quad; t runs upwards in the texture (its rows come bottom row
// first), so t = 1 goes to the top edge and the picture stands upright.
void TexturedQuad(const ConfigBox& box) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1);
  glVertex2i(box.x0, box.y0);
  glTexCoord2f(1, 1);
  glVertex2i(box.x1, box.y0);
  glTexCoord2f(1, 0);
  glVertex2i(box.x1, box.y1);
  glTexCoord2f(0, 0);
  glVertex2i(box.x0, box.y1);
  glEnd();
}

void SelectedColour() { glColor3f(0.45f, 0.45f, 0.6f); }

// The language in use against a lower-case name, ignoring letter case (the
// settings file may hold "ENGLISH" or "english"). Allocates nothing: it runs
// every pass.
bool LanguageIs(const char* lowerName) {
  size_t i = 0;
  for (; lowerName[i]; ++i) {
    if (i >= language.size()) return false;
    char c = language[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != lowerName[i]) return false;
  }
  return i == language.size();
}

void ChooseColourDepth(uint8_t depth) {
  if (depth == 16 && colorDepth == 32) {
    static const std::string advice = Cp1250FromUtf8("Doporučujeme 32 bitů! We recommend 32 bits!");
    GameMessageBox("Info", advice, MessageIcon::Information);
  }
  colorDepth = depth;
}

// A language label: the glow when hovered, and a click chooses it.
void LanguageLabel(const ConfigBox& box, uint16_t x, uint16_t y, const char* name) {
  if (!box.Contains(x, y)) return;
  if (LanguageIs(name))
    SelectedColour();  // already in use: the in-use glow below gets a blue lift
  else
    glColor3f(0.5f, 0.5f, 0.5f);
  if (glowTexture) TexturedQuad(box);
  if (leftButton) language = UpperAscii(name);
}

// One pass of drawing, with the hover tests and clicks that go with it.
// (x, y) is the cursor in window pixels; (screenX, screenY) on the screen.
void DrawConfigWindow(uint16_t x, uint16_t y, int screenX, int screenY) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glColor3f(1, 1, 1);
  if (artTexture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, artTexture);
    TexturedQuad({0, 0, kConfigWindowSize, kConfigWindowSize});
  }

  // Highlights add light over the artwork.
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_COLOR, GL_ONE);
  glColor3f(0.35f, 0.35f, 0.35f);

  if (kConfigCloseBox.Contains(x, y)) {
    Quad(kConfigCloseBox);
    if (leftButton) quitRequested = 1;
  }
  if (kConfigOkBox.Contains(x, y)) {
    Quad(kConfigOkBox);
    if (leftButton) {
      quitRequested = 1;
      configAccepted = 1;
      keys[13] = 0;
    }
  }

  // The chosen row is always lit; a click anywhere while it is lit keeps it,
  // and a click on a hovered row (lit too) chooses that one.
  for (int row = 0; row < kConfigResolutionRows; ++row) {
    const bool hovered = ConfigResolutionHover(row).Contains(x, y);
    const bool selected = resolutionIndex == row;
    if (!hovered && !selected) continue;
    if (selected)
      SelectedColour();
    else
      glColor3f(0.35f, 0.35f, 0.35f);
    Quad(ConfigResolutionBox(row));
    if (leftButton) resolutionIndex = uint8_t(row);
  }

  for (int row = 0; row < 2; ++row) {
    const ConfigBox box = ConfigDepthBox(row);
    const uint8_t depth = uint8_t(16 + 16 * row);
    const bool hovered = box.Contains(x, y);
    if (!hovered && colorDepth != depth) continue;
    if (colorDepth == depth)
      SelectedColour();
    else
      glColor3f(0.15f, 0.15f, 0.15f);
    Quad(box);
    if (hovered && leftButton) ChooseColourDepth(depth);
  }

  if (glowTexture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glowTexture);
  }
  LanguageLabel(kConfigCzechLabel, x, y, "czech");
  LanguageLabel(kConfigEnglishLabel, x, y, "english");
  glColor3f(0.65f, 0.65f, 0.75f);
  if (glowTexture) {
    if (LanguageIs("czech")) TexturedQuad(kConfigCzechLabel);
    if (LanguageIs("english")) TexturedQuad(kConfigEnglishLabel);
  }

  // A press on the title strip starts a drag, letting go ends it; while it
  // lasts the window follows the cursor, held at the strip's middle.
  if (leftButton && kConfigTitleStrip.Contains(x, y)) configDragging = 1;
  if (!leftButton) configDragging = 0;
  if (configDragging) PlatformSetWindowPosition(screenX - kDragAnchorX, screenY - kDragAnchorY);

  glDisable(GL_BLEND);
  glFlush();
}

// One drawn pass of the window's loop.
void RunConfigPass() {
  SetVSync(0);
  // The cursor is read just before the drawing that uses it, so the pass
  // sees where the cursor is now (and scripted input for this pass counts).
  int screenX, screenY, windowX, windowY;
  PlatformGetCursor(screenX, screenY);
  PlatformGetWindowPosition(windowX, windowY);
  DrawConfigWindow(uint16_t(screenX - windowX), uint16_t(screenY - windowY), screenX, screenY);
  HarnessAfterDraw();
  // A click lasts one pass; a drag keeps the button until it is let go.
  if (!configDragging) leftButton = 0;
  PlatformSwapBuffers();
  if (keys[27]) quitRequested = 1;
  if (keys[13]) {
    configAccepted = 1;
    quitRequested = 1;
    keys[13] = 0;
  }
}

void AcceptSettings() {
  WriteSettings();
  ApplyResolutionIndex();
}

}  // namespace

bool RunConfigWindow() {
  ReadSettings();
  configAccepted = 0;
  configDragging = 0;
  if (harnessOptions.skipConfig) {
    AcceptSettings();
    return true;
  }
  if (!OpenConfigWindow()) return false;

  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ReadTexture("tex\\interface\\init.jpg", artTexture, GL_LINEAR, GL_LINEAR);
  ReadTexture("tex\\shader.bmp", glowTexture, GL_LINEAR, GL_LINEAR);

  // Centred across, and a little above the middle of the desktop.
  int desktopWidth, desktopHeight;
  PlatformDesktopSize(desktopWidth, desktopHeight);
  PlatformSetWindowPosition(desktopWidth / 2 - 128, desktopHeight / 2 - 140);

  while (!quitRequested) {
    HarnessBeforePass();
    PlatformMessage m;
    if (PlatformPeekMessage(m)) {
      if (m.kind == MessageKind::Quit)
        quitRequested = 1;
      else
        HandleConfigMessage(m);
      continue;
    }
    RunConfigPass();
    HarnessAfterFrame();
  }
  quitRequested = 0;
  configDragging = 0;
  if (configAccepted) AcceptSettings();
  CloseConfigWindow();
  return configAccepted != 0;
}
