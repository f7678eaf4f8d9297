/*
 * Brings up the game window with its OpenGL context, loads in a fixed order the resources the
 * modes share, and tears everything down again. CreateGameWindow calls LoadStartupResources. That
 * first shows the loading screen, which builds the font used by later text drawing. It then fills
 * sharedTextures, settings, texts, particles, the logo texture, audio and menus. DestroyGameWindow
 * releases audio and particles first, and GL objects only while a window still exists.
 */
#include "app/startup.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/background.h"
#include "app/harness.h"
#include "app/logo.h"
#include "app/main_loop.h"
#include "assets/codepage.h"
#include "assets/gl_utils.h"
#include "assets/message_box.h"
#include "assets/random.h"
#include "assets/textures.h"
#include "assets/trig.h"
#include "menu/menu.h"
#include "menu/start_screens.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "services/music.h"
#include "services/settings.h"
#include "services/text_draw.h"
#include "services/texts.h"
#include "space/space.h"

TSharedTextures sharedTextures;
uint32_t logoTexture = 0;

namespace {

const char kGameCaption[] = "Tessary 2006 - Halvora game 2007";

void ErrorBox(const char* utf8Text) {
  GameMessageBox("Error", Cp1250FromUtf8(utf8Text), MessageIcon::Error);
}

void LoadSharedTextures() {
  TSharedTextures& t = sharedTextures;
  const struct {
    const char* file;
    uint32_t* handle;
  } plain[] = {
      {"tex\\particle.tga", &t.particle},       {"tex\\smoke.tga", &t.smoke},
      {"tex\\galaxico.tga", &t.galaxyIcon},     {"tex\\energy.bmp", &t.energy},
      {"tex\\pozadi.jpg", &t.nebula},           {"tex\\background.jpg", &t.starfield},
      {"tex\\explode.jpg", &t.explosion},       {"tex\\zivot.bmp", &t.lifeGauge},
      {"tex\\shader.bmp", &t.glow},             {"tex\\interface\\logo.jpg", &t.menuLogo},
      {"tex\\interface\\buttons.tga", &t.buttons}, {"tex\\space\\hvezdy.jpg", &t.starSprites},
  };
  // Each table entry is read with linear filtering both ways. The textures after the loop need
  // another loader or a mipmapped minifying filter, so they are read one by one.
  for (const auto& entry : plain) ReadTexture(entry.file, *entry.handle, GL_LINEAR, GL_LINEAR);
  ReadTexture("tex\\ref.bmp", t.reflection, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR);
  ReadJpegMaskedTexture("tex\\other\\halv.jpg", t.banner, GL_LINEAR, GL_LINEAR);
  ReadJpegMaskedTexture("tex\\ukol.jpg", t.objectiveArrow, GL_LINEAR, GL_LINEAR);
  ReadTexture("tex\\space\\planet007.jpg", t.planetEnvironment, GL_LINEAR, GL_LINEAR);
}

void DeleteSharedTextures() {
  // The struct is walked as a flat array of uint32_t names, counted from its size. It must
  // therefore hold nothing but uint32_t members, starting with particle. Each non-zero name is
  // deleted and set to 0, so a second call deletes nothing.
  uint32_t* all = &sharedTextures.particle;
  const size_t count = sizeof(TSharedTextures) / sizeof(uint32_t);
  for (size_t i = 0; i < count; ++i) {
    if (all[i]) glDeleteTextures(1, &all[i]);
    all[i] = 0;
  }
  if (logoTexture) glDeleteTextures(1, &logoTexture);
  logoTexture = 0;
}

}  // namespace

// Draws the text into the back buffer through a 128×64 viewport and copies those pixels into
// logoTexture. It then restores the screen-sized view and clears, so the drawn text never reaches
// the screen.
void RenderLogoTexture() {
  CreateBlankTexture(logoTexture, 128, 64, GL_LINEAR, GL_LINEAR);
  glDisable(GL_TEXTURE_2D);
  glViewport(0, 0, 128, 64);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 64, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glTranslatef(38, 11, 0);
  glScalef(10, 18.5f, 0);
  glColor3f(1, 1, 1);
  DrawText("Tessary");
  glBindTexture(GL_TEXTURE_2D, logoTexture);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, 128, 64, 0);
  glFlush();
  ResizeView(screenWidth, screenHeight);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

bool CreateGameWindow(int width, int height, bool fullScreen, int bits) {
  // The window is opened with the literal false and full screen is requested afterwards. If that
  // request fails, a message is shown and the game goes on in the window.
  WindowResult made = PlatformCreateWindow(kGameCaption, width, height, bits, false, true);
  if (made != WindowResult::Ok) {
    // Any failure runs the same teardown as at exit and then shows one message. NoVideo and
    // WindowFailed share the window message.
    DestroyGameWindow(fullScreen);
    switch (made) {
      case WindowResult::NoVideo:
      case WindowResult::WindowFailed: ErrorBox("Chyba při vytváření okna!"); break;
      case WindowResult::ContextFailed: ErrorBox("Chyba při vytváření OpenGL renderovacího kontextu"); break;
      case WindowResult::ActivateFailed: ErrorBox("Chyba při aktivování OpenGL renderovacího kontextu"); break;
      case WindowResult::Ok: break;
    }
    return false;
  }
  PlatformStartTimer(1000);
  if (fullScreen && !PlatformSetFullScreen(width, height, bits))
    ErrorBox("Nelze přepnout do celoobrazovkového režimu!");
  BuildTrigTables();
  ResizeView(width, height);
  LoadStartupResources();
  return true;
}

// Shows one cleared frame, then the English and Czech loading texts. The harness gets its pass
// before the swap that shows the texts.
void ShowLoadingScreen() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  BuildFont();
  glFlush();
  PlatformSwapBuffers();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor4f(1, 1, 1, 0.7f);
  glLoadIdentity();
  glTranslatef(0, 0, -20);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  DrawText("Loading...");
  glTranslatef(5, 2, 0);
  // Converted once, on the first call, because the font draws code page 1250 bytes.
  static const std::string czech = Cp1250FromUtf8("Načítám...");
  DrawText(czech);
  glDisable(GL_BLEND);
  glFlush();
  HarnessLoadingPass();
  PlatformSwapBuffers();
  glFlush();
  PlatformSwapBuffers();
}

void LoadStartupResources() {
  glShadeModel(GL_SMOOTH);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);

  // The loading screen builds the font, so it must come before RenderLogoTexture and any other
  // DrawText below.
  ShowLoadingScreen();

  glEnable(GL_TEXTURE_2D);
  // The harness seeds the generator itself (--seed) so that runs repeat.
  if (!harnessOptions.seeded) SeedRandom(TickCount());

  InitSpaceRecords();
  glAlphaFunc(GL_GREATER, 0.35f);

  // Shared textures load before the particle and background setup below, which startup.h names
  // among their users.
  LoadSharedTextures();

  ReadSettings();
  LoadTexts();

  InitSpaceParticles();
  InitBackgroundLayers();
  InitBackgroundSmoke();

  glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
  glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);

  RenderLogoTexture();

  // No sound device (or none that opens) leaves the audio layer silent; the
  // game runs on all the same.
  BASS_Init(-1, 44100, 0, nullptr);
  BASS_Start();

  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1};
  glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);

  // With multitexturing, unit 1 is left enabled in replace mode and unit 0 is left active with
  // texturing off. Without it, only a warning is shown and start-up goes on.
  if (HasGLExtension("GL_ARB_multitexture")) {
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    glDisable(GL_TEXTURE_2D);
  } else {
    GameMessageBox(Cp1250FromUtf8("(!Error)Kompatibilita karty."),
                   Cp1250FromUtf8("Vaše karta bohužel nepodporuje multitexturing."),
                   MessageIcon::Warning);
  }

  FillTransitionParticles();
  OpenStartupMusic();
  LoadStartupSamples();
  PlayStartupJingle(true);

  SetShipKeys(playerShip, 38, 40, 161, 17, 39, 37);
  InitMenus();
}

// Also runs on CreateGameWindow's failure path, before LoadStartupResources has run. Samples and
// music are released before BASS_Free shuts the audio library down.
void DestroyGameWindow(bool restoreDisplay) {
  FreeTrigTables();
  BASS_Stop();
  FreeStartupSamples();
  ResetMusic();
  BASS_Free();
  FreeSpaceParticles();
  FreeBackgroundSmoke();
  PlatformStopTimer();
  // GL objects go while the context is still current.
  if (PlatformHasWindow()) {
    FreeMenus();
    FreeStartScreens();
    FreeBackgroundLayers();
    DeleteSharedTextures();
    DeleteFont();
  }
  PlatformDestroyWindow();
}
