/*
 * Defines the game's state bytes and flags and runs one frame from them. DrawFrame clears the
 * buffers, sets a perspective projection and draws the scrolling background under space play and
 * the main menu. It then dispatches on menuState; while playing, RunModeState dispatches on
 * gameMode, where each load or leave value does its work in one call and then moves gameMode on or
 * sends menuState back to the main menu. Overlays follow with depth testing off, and the upkeep of
 * the status record and the pulse runs last, after the frame has been drawn.
 */
#include "app/game_state.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <string>

#include "app/background.h"
#include "app/logo.h"
#include "app/main_loop.h"
#include "app/saves.h"
#include "app/story.h"
#include "assets/codepage.h"
#include "assets/text_utils.h"
#include "hangar/hangar.h"
#include "menu/menu.h"
#include "menu/start_screens.h"
#include "planet/planet.h"
#include "services/settings.h"
#include "services/status.h"
#include "services/text_draw.h"
#include "space/space.h"

// The state bytes and flags: owned by the frame dispatch, alive for the whole
// run, set to these values at program start (ResetGameState).
uint8_t menuState = kLogoTransition;
uint8_t gameMode = kSpaceMode;
uint8_t paused = 1;
uint8_t inGameMenuOpen = 0;
uint8_t textEntryActive = 0;
uint8_t saveSlot = 0;
uint8_t saveRequested = 0;
uint8_t loadRequested = 0;
uint8_t leaveModeRequested = 0;
uint8_t goToPlanet = 0;
uint8_t goToSpace = 0;
uint8_t pointerVisible = 0;
float flashColor[3] = {1, 1, 1};
float flashLevel = 0;
float spaceJumpTime = 0;
float pulsePhase = 0;
float spinAngle = 0;
float spaceZoom = 0;
std::string statusMessage;

namespace {

// pulsePhase wraps at this value, so it stays within one turn.
constexpr float kTwoPi = 6.2831853f;

const std::string& SavedNotice() {
  static const std::string text = Cp1250FromUtf8("Uloženo - Saved");
  return text;
}

std::string SaveSlotPath() { return "save\\save" + IntText(saveSlot) + ".sav"; }

// A save request made from a mode: the notice in that mode's way, then the file.
void HandleSaveRequest() {
  // The flag is cleared first, so each request is served once. In gameMode values other than the
  // three modes no notice is shown, but the file is still written.
  if (!saveRequested) return;
  saveRequested = 0;
  if (gameMode == kSpaceMode || gameMode == kHangarMode)
    ShowInfoMessage(SavedNotice(), 150, true);
  else if (gameMode == kPlanetMode)
    PushPlayerMessage(SavedNotice(), 1, 0, 150);
  WriteSavedGame(SaveSlotPath());
}

// The camera follows the ship through a fixed orthographic box. World updates and the death check
// pause while a jump runs, and the GL states the space drawing may change are set back before
// returning.
void SpaceFrame() {
  pointerVisible = 1;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -7.5, 7.5, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  // spaceZoom is set to 1.21 every frame, so the scale is 0.5 / 1.21, about 0.41, and the 20 × 15
  // box shows about 48 × 36 world units.
  spaceZoom = 1.21f;
  glScalef(0.5f / spaceZoom, 0.5f / spaceZoom, 1);
  glTranslatef(-0.99f * playerShip.x, -0.99f * playerShip.y, 0);
  DrawSpaceFrame();
  EmitExhaust();
  glPopMatrix();
  glEnable(GL_CULL_FACE);
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The !(t > 0) form also treats a NaN jump time as no jump.
  if (!(spaceJumpTime > 0)) UpdateSpace();
  if (!(spaceJumpTime > 0)) WatchPlayerDeath();
}

void MainMenuState() {
  glClearColor(0.15f, 0.15f, 0.15f, 1);
  pointerVisible = 1;
  // The background keeps scrolling behind the menu.
  playerShip.x += frameTime / 150;
  // At frameTime 15, x gains 0.1 and y about 0.043 a frame. Each coordinate wraps back by 600 once
  // it passes 600, so 600.2 becomes 0.2.
  playerShip.y += frameTime / 350;
  if (playerShip.x > 600) playerShip.x -= 600;
  if (playerShip.y > 600) playerShip.y -= 600;
  MainMenuFrame();
  // The load runs after MainMenuFrame, so a request raised by this frame's menu is served in the
  // same frame.
  if (loadRequested) {
    loadRequested = 0;
    LoadSavedGame(SaveSlotPath());
  }
  paused = 0;
}

void SetPerspective(float fieldOfView) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A zero height is replaced by 1 so the aspect ratio never divides by zero.
  int h = screenHeight ? screenHeight : 1;
  gluPerspective(fieldOfView, double(screenWidth) / double(h), 0.1, 200.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void DrawFlash() {
  if (!(flashLevel > 0)) return;
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPushMatrix();
  glTranslatef(0, 0, -1);
  // Alpha is twice the level, so from 0.5 upwards the quad hides the scene fully. Below that it
  // fades, for example level 0.25 gives alpha 0.5.
  glColor4f(flashColor[0], flashColor[1], flashColor[2], 2 * flashLevel);
  glBegin(GL_QUADS);
  glVertex2f(-100, 100);
  glVertex2f(100, 100);
  glVertex2f(100, -100);
  glVertex2f(-100, -100);
  glEnd();
  glPopMatrix();
  glDisable(GL_BLEND);
  glEnable(GL_TEXTURE_2D);
  // The fade step runs after the quad, so this frame shows the level before it drops.
  AdvanceFlash();
}

void DrawFpsText() {
  glLoadIdentity();
  // The transform is built even when no text follows; only play draws the text.
  if (gameMode == kSpaceMode || gameMode == kHangarMode) glScalef(8, 8, 1);
  glTranslatef(0, 0.8f, -2);
  glScalef(0.04f, 0.04f, 0);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_LIGHTING);
  if (menuState == kPlaying) {
    char text[16];
    // "%u FPS" is at most 10 digits plus 4 characters, so n stays below the 16-byte buffer and the
    // view covers just the written text.
    int n = snprintf(text, sizeof text, "%u FPS", unsigned(fps));
    DrawTextPlain(std::string_view(text, size_t(n)));
  }
}

// Sets the 40 × 30 projection before the visibility test, so it is in place even with the pointer
// hidden; DrawMessageLine, called later, uses these units. The arrow is drawn twice over the same
// six points: a 3-pixel white strip, then a 1-pixel strip coloured per vertex, which gives it an
// outline.
void DrawPointer() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 40, 0, 30, 1, -1);
  glMatrixMode(GL_MODELVIEW);
  if (!pointerVisible) return;
  static const float points[6][2] = {{0, 0}, {0, 20}, {8, 19}, {12, 26}, {8, 19}, {16, 18}};
  static const float colours[6][3] = {{0, 0, 0}, {1, 1, 1}, {0, 0, 0},
                                      {0, 1, 1}, {0, 0, 0}, {1, 1, 1}};
  glPushMatrix();
  glLoadIdentity();
  glTranslatef(pointerX, pointerYUp, 0);
  // The negative y scale lets the points be given y-down. The tip at (0, 0) sits at the pointer,
  // and the 26-unit tail reaches 0.52 view units below it.
  glScalef(0.02f, -0.02f, 0);
  glDisable(GL_TEXTURE_2D);
  glLineWidth(3);
  glColor3f(1, 1, 1);
  glBegin(GL_LINE_STRIP);
  for (const auto& p : points) glVertex2f(p[0], p[1]);
  glEnd();
  glLineWidth(1);
  glBegin(GL_LINE_STRIP);
  for (int i = 0; i < 6; ++i) {
    glColor3fv(colours[i]);
    glVertex2fv(points[i]);
  }
  glEnd();
  glPopMatrix();
}

void DrawMessageLine() {
  glLoadIdentity();
  glPushMatrix();
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColor4f(0.5f, 0.75f, 1, 0.25f);
  // (20, 27.5) is the middle of the top edge area in DrawPointer's 40 × 30 view.
  glTranslatef(20, 27.5f, 0);
  glScalef(0.75f, 0.75f, 0);
  DrawTextSpaced(statusMessage, 0.023f);
  glDisable(GL_BLEND);
  glPopMatrix();
  // Colour goes back to opaque white for whatever draws next.
  glColor4f(1, 1, 1, 1);
}

}  // namespace

// Must match the initialisers above, since both give the start-of-run values.
void ResetGameState() {
  menuState = kLogoTransition;
  gameMode = kSpaceMode;
  paused = 1;
  inGameMenuOpen = textEntryActive = saveSlot = saveRequested = loadRequested = 0;
  leaveModeRequested = goToPlanet = goToSpace = pointerVisible = 0;
  flashColor[0] = flashColor[1] = flashColor[2] = 1;
  flashLevel = spaceJumpTime = pulsePhase = spinAngle = spaceZoom = 0;
  statusMessage.clear();
}

void AdvanceSpin() {
  // Steps by a fixed 0.05 a frame, not by frameTime, and wraps past 360.
  spinAngle += 0.05f;
  if (spinAngle > 360) spinAngle -= 360;
}

void AdvanceFlash() {
  // The flash holds while the jump effect is in its last 50 units.
  if (menuState < 254 && (!(spaceJumpTime > 0) || spaceJumpTime > 50)) flashLevel -= 0.1f;
  // Once the flash is over, its colour is set back to white.
  if (!(flashLevel > 0)) flashColor[0] = flashColor[1] = flashColor[2] = 1;
}

void AdvancePulse() {
  // Frozen only while paused during play; in the menus the pulse keeps running.
  if (paused && menuState == kPlaying) return;
  pulsePhase += 0.2f;
  if (pulsePhase > kTwoPi) pulsePhase -= kTwoPi;
}

void UpkeepStatus() {
  if (menuState != kPlaying) return;
  if (status.energy < 0) status.energy = 0;
  // The timer falls by frameTime / 140 a frame and may end a frame slightly below zero; the next
  // frame sets it to 0.
  if (status.effectTimer > 0)
    status.effectTimer -= frameTime / 140;
  else
    status.effectTimer = 0;
  // 255 means no weapon. It is first retried as slot 0, and if that slot is empty the search picks
  // the lowest slot with ammo, or leaves 255 when none has any. For example, with slots 0 and 1
  // empty and ammo in slot 3, a selection of 1 becomes 3.
  if (status.selectedWeapon == 255) status.selectedWeapon = 0;
  if (status.selectedWeapon < 5 && status.weapons[status.selectedWeapon].ammo == 0) {
    status.selectedWeapon = 255;
    for (uint8_t i = 0; i < 5; ++i) {
      if (status.weapons[i].ammo > 0) {
        status.selectedWeapon = i;
        break;
      }
    }
  }
}

// The three modes draw every frame. Each load or leave value runs its loader or unloader once and
// changes gameMode in the same call, so it lasts one frame.
void RunModeState() {
  switch (gameMode) {
    case kSpaceMode:
      SpaceFrame();
      break;
    case kPlanetMode:
      pointerVisible = inGameMenuOpen;
      PlanetFrame();
      break;
    case kHangarMode:
      glClearColor(0.5f, 0.5f, 0.55f, 0);
      pointerVisible = 1;
      HangarFrame();
      break;
    case kLoadHangar:
      LoadHangar();
      gameMode = kHangarMode;
      subScreenShown = subScreenRequested = 255;
      break;
    case kLeaveHangar:
      UnloadHangar();
      if (goToPlanet) {
        goToPlanet = 0;
        gameMode = kLoadPlanet;
      }
      // goToSpace is checked after goToPlanet, so space wins when both are raised. With neither
      // raised, gameMode is still kLeaveHangar and play returns to the main menu.
      if (goToSpace) {
        goToSpace = 0;
        gameMode = kLoadSpace;
      }
      if (gameMode == kLeaveHangar) menuState = kMainMenu;
      break;
    case kLoadSpace:
      pointerVisible = 0;
      LoadSpace();
      // After LoadSpace the ship counts as undocked. kLeaveSpace goes to the hangar only if
      // dockedPlanet has since been set below 255.
      status.dockedPlanet = 255;
      gameMode = kSpaceMode;
      subScreenShown = subScreenRequested = 255;
      break;
    case kLeaveSpace:
      pointerVisible = 0;
      UnloadSpace();
      if (status.dockedPlanet < 255) {
        status.hangarName = PlanetNameOfCurrentSystem(status.dockedPlanet);
        gameMode = kLoadHangar;
      } else {
        menuState = kMainMenu;
      }
      break;
    case kLoadPlanet:
      pointerVisible = 0;
      // At this story step a folder picked through PickedPlanetMap replaces mapFolder; if nothing
      // is picked, the stored folder is loaded.
      if (status.storyStep == 65531) {
        std::string picked;
        if (PickedPlanetMap(picked)) status.mapFolder = picked;
      }
      LoadPlanet(status.mapFolder);
      gameMode = kPlanetMode;
      subScreenShown = subScreenRequested = 255;
      break;
    case kLeavePlanet: {
      pointerVisible = 0;
      UnloadPlanet();
      // The flag is read and cleared before branching, so it steers a single leave.
      bool toHangar = status.returnToHangar;
      status.returnToHangar = 0;
      if (toHangar)
        gameMode = kLoadHangar;
      else
        menuState = kMainMenu;
      break;
    }
    default:
      break;
  }
}

void DrawFrame() {
  AdvanceSpin();

  // During the logo transition and a space jump only depth is cleared, so earlier frames' colour
  // stays under this one.
  if (menuState == kLogoTransition || spaceJumpTime > 0)
    glClear(GL_DEPTH_BUFFER_BIT);
  else
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // aimZoom narrows the field of view: aimZoom 10 gives 35°.
  SetPerspective(45 - aimZoom);

  // A leftover jump time is dropped outside space play, so it can neither hide the background nor
  // keep the colour buffer in other states.
  if (menuState != kPlaying || gameMode != kSpaceMode) spaceJumpTime = 0;

  bool backgroundShown = (menuState == kPlaying && gameMode == kSpaceMode) || menuState == kMainMenu;
  // The background goes down first, so the state's frame draws over it.
  if (backgroundShown && !(spaceJumpTime > 0))
    DrawBackgroundLayers(playerShip.x / 100, playerShip.y / 100, -playerShip.x / 100,
                         -playerShip.y / 100);

  // This sets the colour for the next frame's clear. MainMenuState and hangar mode set their own
  // colour later in the frame, and theirs is the one used.
  glClearColor(0, 0, 0, 1);

  switch (menuState) {
    case kPlaying:
      RunStoryStep();
      RunModeState();
      HandleSaveRequest();
      break;
    case kMainMenu:
      MainMenuState();
      break;
    case kEndCredits:
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrtho(0, 40, 0, 30, 40, -40);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      EndCreditsFrame();
      break;
    case kLogoTransition:
      pointerVisible = 0;
      glLoadIdentity();
      LogoFrame();
      break;
    default:
      break;
  }

  // Overlays, in every state.
  glDisable(GL_DEPTH_TEST);
  // The flash comes before the other overlays so they stay readable above it. DrawPointer must run
  // before DrawMessageLine, which relies on the projection DrawPointer sets.
  DrawFlash();
  if (menuState == kPlaying && gameMode == kSpaceMode) DrawSpaceOverlay();
  if (menuState == kPlaying) InGameMenu();
  DrawFpsText();
  DrawPointer();
  if (menuState == kPlaying) DrawMessageLine();
  glScalef(0.02f, -0.02f, 0);
  glFlush();

  // Upkeep runs after drawing, so its clamps and weapon repair show from the next frame.
  UpkeepStatus();
  AdvancePulse();
}
