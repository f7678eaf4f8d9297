#include "menu/start_screens.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "app/story.h"
#include "assets/codepage.h"
#include "assets/message_box.h"
#include "assets/text_file.h"
#include "assets/textures.h"
#include "assets/trig.h"
#include "menu/menu.h"
#include "services/status.h"
#include "services/text_draw.h"
#include "services/texts.h"

// Owned by the start screens for the whole run. tutorial, shipChoice and the
// list's current entry keep the player's last choice between visits;
// previewShip and previewPicture are loaded when a screen opens and freed by
// its Start (or FreeStartScreens).
TSeznamMap planetList;
uint8_t tutorial = 1;
uint8_t shipChoice = 0;
uint8_t directPlanetStart = 0;
Model3DS previewShip;
uint32_t previewPicture = 0;
uint16_t planetBattleAmmo[5] = {};

namespace {

// Set by a planet battle's Start, taken by the load-planet state's one call
// of PickedPlanetMap: a later load of a saved game never sees a stale pick.
bool planetPickPending = false;

constexpr uint8_t kNoItem = 255;
constexpr uint16_t kPlanetBattleAmmo[5] = {100, 120, 40, 15, 5};

// ---- game start rules (no drawing) ----------------------------------------

// The title field is zero-padded to its full width (saved games carry all of it).
void SetPlanetTitle(const char* title) {
  std::memset(status.planetTitle, 0, sizeof status.planetTitle);
  std::snprintf(status.planetTitle, sizeof status.planetTitle, "%s", title);
}

// What every Start shares: a fresh status record of the chosen difficulty
// and a story with nothing pending (timers off, counters, flag and marker
// cleared), the menu left for the chosen load state.
void BeginGame(uint8_t loadState, uint8_t arrival) {
  NewStatus(status);
  ResetStoryState();
  planetPickPending = false;
  menuState = kPlaying;
  gameMode = loadState;
  arrivalCode = arrival;
}

bool ValidPick(const TSeznamMap& list) {
  return list.count > 0 && list.current < list.count && list.current < list.folders.size() &&
         list.current < list.names.size() && !list.folders[list.current].empty();
}

// ---- planet list ------------------------------------------------------------

void RefuseList(TSeznamMap& list, const std::string& gamePath) {
  list.names.clear();
  list.folders.clear();
  list.count = 0;
  list.current = 0;
  // The path is already in the game's code page; only the Czech words are converted.
  GameMessageBox(Cp1250FromUtf8("Chyba"), Cp1250FromUtf8("Seznam map ") + gamePath +
                                              Cp1250FromUtf8(" chybí nebo je poškozen - The map list ") +
                                              gamePath + " is missing or damaged");
}

// ---- drawing helpers ---------------------------------------------------------

// The screens' opacity: the play menu's right half.
float Fade() { return std::fmin(std::fabs(subFade), 1.0f); }

void Colour(float r, float g, float b, float a) { glColor4f(r, g, b, a * Fade()); }

void ItemColour(bool hovered) {
  if (hovered)
    Colour(0.9f, 0.9f, 0.9f, 0.6f);
  else
    Colour(0.5f, 0.7f, 0.9f, 0.35f);
}

void TextAt(std::string_view text, float x, float y, float scale, bool centred = false) {
  glPushMatrix();
  glTranslatef(x, y, 0);
  glScalef(scale, scale, scale);
  if (centred)
    DrawTextGlowCentred(text, 0.025f);
  else
    DrawTextGlow(text, 0.025f);
  glPopMatrix();
}

void Quad(float x1, float x2, float y1, float y2) {
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2f(x1, y1);
  glTexCoord2f(1, 0);
  glVertex2f(x2, y1);
  glTexCoord2f(1, 1);
  glVertex2f(x2, y2);
  glTexCoord2f(0, 1);
  glVertex2f(x1, y2);
  glEnd();
}

// The glow texture added onto a box (tick, chosen difficulty).
void GlowQuad(float x1, float x2, float y1, float y2, float r, float g, float b, float a) {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, sharedTextures.glow);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  Colour(r, g, b, a);
  Quad(x1, x2, y1, y2);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
}

// An arrow filling its box, pointing left or right.
// Shapes are drawn once, not in glowing copies like the texts: they get a
// stronger colour of their own.
void ShapeColour(bool hovered) {
  if (hovered)
    Colour(1.0f, 1.0f, 1.0f, 1.0f);
  else
    Colour(0.6f, 0.8f, 1.0f, 0.8f);
}

void Arrow(float x1, float x2, float y1, float y2, bool left, bool hovered) {
  ShapeColour(hovered);
  glBegin(GL_TRIANGLES);
  if (left) {
    glVertex2f(x2, y1);
    glVertex2f(x2, y2);
    glVertex2f(x1, (y1 + y2) / 2);
  } else {
    glVertex2f(x1, y1);
    glVertex2f(x2, (y1 + y2) / 2);
    glVertex2f(x1, y2);
  }
  glEnd();
}

// Hover tests of the current frame: none in keyboard mode or while the
// right half fades out to another screen.
uint8_t Hover(uint8_t (*itemAt)(float, float)) {
  if (menuKeyboardMode || !(subFade > 0)) return kNoItem;
  return itemAt(pointerX, pointerYUp);
}

// A click on an item is the screen's: true once, with leftButton cleared.
bool Clicked() {
  if (!leftButton || hoveredItem == kNoItem) return false;
  leftButton = 0;
  return true;
}

void DrawStart(std::string_view label, float y, float scale) {
  ItemColour(hoveredItem == 0);
  TextAt(label, 34.5f, y, scale, true);
}

// Difficulty label and its three options; `firstItem` is the first option's item.
void DrawDifficulty(uint8_t firstItem) {
  Colour(0.6f, 0.75f, 0.9f, 0.35f);
  TextAt(texts[45], 15, 12.2f, 0.7f);
  for (int i = 0; i < 3; ++i) {
    const float x1 = 20.0f + 5.0f * float(i);
    if (difficulty == i) GlowQuad(x1, x1 + 4, 11.8f, 13.1f, 0.3f, 0.5f, 0.8f, 0.8f);
    if (hoveredItem == firstItem + i) GlowQuad(x1, x1 + 4, 11.8f, 13.1f, 0.3f, 0.5f, 0.8f, 0.35f);
    ItemColour(hoveredItem == firstItem + i || difficulty == i);
    TextAt(texts[size_t(46 + i)], x1 + 2, 12.2f, 0.65f, true);
  }
}

void DrawBestScore() {
  char line[24];
  std::snprintf(line, sizeof line, "%u B", unsigned(bestScore));
  Colour(0.6f, 0.75f, 0.9f, 0.35f);
  TextAt(texts[171], 32, 9, 0.8f);
  Colour(0.9f, 0.85f, 0.6f, 0.45f);
  TextAt(line, 32, 8, 0.8f);
}

void DrawTitle(std::string_view title, float x) {
  Colour(0.85f, 0.9f, 1.0f, 0.45f);
  TextAt(title, x, 27.5f, 1.5f, true);
}

// Description lines; a line that would run past the right edge of the
// screen is drawn smaller so that it ends at the edge.
void DrawDescription(size_t first, int lines, float x, float y, float step, float scale) {
  Colour(0.7f, 0.8f, 0.9f, 0.35f);
  for (int i = 0; i < lines; ++i) {
    const std::string& line = texts[first + size_t(i)];
    float width = 0;  // as drawn: the glyphs' advances
    for (char c : line) width += glyphMetrics[uint8_t(c)].advanceX;
    width *= scale;
    const float fit = width > 39.6f - x ? scale * (39.6f - x) / width : scale;
    TextAt(line, x, y - step * float(i), fit);
  }
}

// The lighting, depth and blending of the preview ship, then back to the
// menu's flat drawing.
void DrawPreviewShip() {
  glEnable(GL_LIGHTING);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // The preview is scaled down a lot; keep its normals unit length so it is
  // lit like the ship in space.
  glEnable(GL_NORMALIZE);
  glPushMatrix();
  glTranslatef(shipChoice == 0 ? 22.0f : 20.5f, 19.5f, 0);
  glRotatef(60.0f * float(shipChoice) + 210.0f, 1, 0, 0);
  glRotatef(8.0f * FastSin(double(gameClock) / 10.0), 0, 1, 0.5f);
  const float scale = shipChoice == 0 ? 0.75f : 0.21f;
  glScalef(scale, scale, scale);
  const float shade = 0.3f * Fade();
  glColor3f(shade, shade, shade);
  DrawModel3DS(previewShip);
  glPopMatrix();
  glDisable(GL_NORMALIZE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_BLEND);
}

void DeletePreviewPicture() {
  if (previewPicture) glDeleteTextures(1, &previewPicture);
  previewPicture = 0;
}

}  // namespace

// ---- the rules ----------------------------------------------------------------

void StartNewGame() {
  shipChoice = 0;
  if (tutorial) {
    BeginGame(kLoadPlanet, 10);
    status.storyStep = 0;
    status.mapFolder = "planet\\vycvik\\";
    SetPlanetTitle("Gaia");
    status.hangarName = "Gaia";
    directPlanetStart = 1;
  } else {
    BeginGame(kLoadHangar, 10);
    status.storyStep = 12;
    SetPlanetTitle("Mars");
    status.hangarName = "Mars";
    status.spaceFactor = 0;
    status.dockedPlanet = 3;
    directPlanetStart = 0;
    storyTimers[1] = gameClock + 5200;
    ShowInfoMessage(texts[263], 150, false);
  }
}

void StartSpaceBattle() {
  BeginGame(kLoadSpace, 238);
  status.storyStep = 65530;
  status.dockedPlanet = 2;
  status.spaceFactor = 0;
  directPlanetStart = 0;
  playStartTick = gameClock;
}

bool StartPlanetBattle() {
  if (!ValidPick(planetList)) return false;
  BeginGame(kLoadPlanet, 238);
  status.storyStep = 65531;
  status.money = 0;
  status.mapFolder = planetList.folders[planetList.current];
  playStartTick = gameClock;
  directPlanetStart = 1;
  planetPickPending = true;
  return true;
}

bool PickedPlanetMap(std::string& folder) {
  const bool pending = planetPickPending;
  planetPickPending = false;
  if (!pending || !ValidPick(planetList)) return false;
  folder = planetList.folders[planetList.current];
  return true;
}

uint8_t ShipAfterArrow(uint8_t ship, bool leftArrow) {
  if (leftArrow) return ship == 0 ? 2 : ship == 2 ? 4 : 0;
  return ship == 0 ? 4 : ship == 4 ? 2 : 0;
}

uint8_t MapAfterArrow(const TSeznamMap& list, bool leftArrow) {
  if (list.count == 0) return 0;
  if (leftArrow) return list.current == 0 || list.current >= list.count ? list.count - 1 : list.current - 1;
  return list.current + 1 >= list.count ? 0 : list.current + 1;
}

uint8_t NewGameItemAt(float x, float y) {
  if (x > 30 && x < 37 && y > 3.75f && y < 6.5f) return 0;
  if (x > 16 && x < 24 && y >= 9 && y <= 9.5f) return 1;
  for (int i = 0; i < 3; ++i)
    if (x > 20.0f + 5.0f * float(i) && x < 24.0f + 5.0f * float(i) && y > 11.8f && y < 13.1f)
      return uint8_t(2 + i);
  return kNoItem;
}

uint8_t SpaceBattleItemAt(float x, float y) {
  if (x > 30 && x < 36 && y > 3.8f && y < 5.3f) return 0;
  if (y >= 14.25f && y <= 14.75f) {
    if (x >= 17 && x <= 17.4f) return 2;
    if (x >= 27.1f && x <= 27.5f) return 3;
  }
  return kNoItem;
}

uint8_t PlanetBattleItemAt(float x, float y) {
  if (x > 30 && x < 36 && y > 3.8f && y < 5.3f) return 0;
  if (y >= 15.25f && y <= 15.75f) {
    if (x >= 16 && x <= 16.4f) return 2;
    if (x >= 26.1f && x <= 26.5f) return 3;
  }
  const uint8_t difficultyItem = NewGameItemAt(x, y);
  if (difficultyItem >= 2 && difficultyItem <= 4) return uint8_t(difficultyItem + 2);
  return kNoItem;
}

bool ReadPlanetList(const std::string& gamePath) {
  TSeznamMap& list = planetList;
  TextFile file;
  int32_t n = 0;
  if (!file.Open(gamePath) || !file.ReadInt(n) || n < 1 || n > 255) {
    RefuseList(list, gamePath);
    return false;
  }
  file.NextLine();
  list.names.assign(size_t(n), std::string());
  list.folders.assign(size_t(n), std::string());
  for (size_t i = 0; i < size_t(n); ++i) {
    if (!file.ReadLine(list.names[i]) || !file.ReadLine(list.folders[i]) ||
        list.folders[i].empty()) {
      RefuseList(list, gamePath);
      return false;
    }
    if (list.folders[i].back() != '\\') list.folders[i] += '\\';
  }
  list.count = uint8_t(n);
  list.current = 0;
  return true;
}

// ---- resources -------------------------------------------------------------

void LoadPreviewShip() {
  ClearModel3DS(previewShip);
  char name[40];
  std::snprintf(name, sizeof name, "model\\3ds\\ship\\ship%u.3ds", unsigned(shipChoice));
  LoadModel3DS(previewShip, name);
}

void LoadPlanetPreview() {
  DeletePreviewPicture();
  if (!ValidPick(planetList)) return;
  ReadTexture(planetList.folders[planetList.current] + "nahled.jpg", previewPicture, GL_LINEAR,
              GL_LINEAR);
}

void OpenPlanetList() {
  ReadPlanetList(kPlanetListFile);
  LoadPlanetPreview();
}

void FreeStartScreens() {
  ClearModel3DS(previewShip);
  DeletePreviewPicture();
}

// ---- the screens ---------------------------------------------------------------

void NewGameScreen() {
  glDisable(GL_TEXTURE_2D);
  hoveredItem = Hover(NewGameItemAt);

  DrawTitle(texts[18], 32);
  textCopies = 3;
  DrawDescription(49, 8, 15, 24, 1.1f, 0.7f);
  textCopies = 5;

  DrawStart(texts[0], 4.5f, 1.4f);

  // The training box: outline, tick, label, and the hint at the pointer.
  ShapeColour(hoveredItem == 1);
  glBegin(GL_LINE_LOOP);
  glVertex2f(16, 9);
  glVertex2f(16.5f, 9);
  glVertex2f(16.5f, 9.5f);
  glVertex2f(16, 9.5f);
  glEnd();
  if (tutorial) GlowQuad(16.1f, 16.4f, 9.1f, 9.4f, 0.6f, 0.8f, 1.0f, 1.0f);
  ItemColour(hoveredItem == 1);
  TextAt(texts[43], 16.8f, 9, 0.65f);

  DrawDifficulty(2);

  if (hoveredItem == 1) {
    Colour(0.45f, 0.475f, 0.5f, 0.4f);
    TextAt(texts[44], pointerX - 2, pointerYUp - 1, 0.58f);
  }

  if (!Clicked()) return;
  if (hoveredItem == 1)
    tutorial = !tutorial;
  else if (hoveredItem >= 2 && hoveredItem <= 4)
    difficulty = uint8_t(hoveredItem - 2);
  else if (hoveredItem == 0)
    StartNewGame();
}

void SpaceBattleScreen() {
  glDisable(GL_TEXTURE_2D);
  hoveredItem = Hover(SpaceBattleItemAt);

  DrawTitle(texts[22], 28.5f);
  Arrow(17, 17.4f, 14.25f, 14.75f, true, hoveredItem == 2);
  Arrow(27.1f, 27.5f, 14.25f, 14.75f, false, hoveredItem == 3);
  Colour(0.6f, 0.75f, 0.9f, 0.35f);
  TextAt(texts[169], 23, 14, 0.6f, true);
  DrawDescription(165, 4, 29.7f, 22.8f, 1.2f, 0.6f);

  Colour(0.6f, 0.75f, 0.9f, 0.35f);
  TextAt(texts[87], 14, 10, 0.85f);
  Colour(0.7f, 0.8f, 0.9f, 0.35f);
  for (int i = 0; i < 4; ++i) {
    char line[96];
    const uint8_t type = status.weapons[i].type;
    if (type <= 3)
      std::snprintf(line, sizeof line, "%d. - %s", i + 1, texts[size_t(89 + 3 * type)].c_str());
    else
      std::snprintf(line, sizeof line, "%d. - ", i + 1);
    TextAt(line, 16.0f + 1.5f * float(i), 8.5f - 0.9f * float(i), 0.7f);
  }
  DrawBestScore();
  DrawStart("Start", 4.4f, 1.2f);

  DrawPreviewShip();

  if (!Clicked()) return;
  if (hoveredItem == 2 || hoveredItem == 3) {
    shipChoice = ShipAfterArrow(shipChoice, hoveredItem == 2);
    LoadPreviewShip();
  } else if (hoveredItem == 0) {
    StartSpaceBattle();
    DeleteLevelPicture();
    ClearModel3DS(previewShip);
  }
}

void PlanetBattleScreen() {
  glDisable(GL_TEXTURE_2D);
  hoveredItem = Hover(PlanetBattleItemAt);
  for (int j = 0; j < 5; ++j) planetBattleAmmo[j] = kPlanetBattleAmmo[j];

  DrawTitle(texts[23], 28.5f);

  const bool haveMap = ValidPick(planetList);
  if (haveMap) {
    // The preview, framed, above the map's name.
    if (previewPicture) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, previewPicture);
      glColor4f(1, 1, 1, Fade());
      Quad(18.15f, 24.35f, 20.9f, 27.1f);
      glDisable(GL_TEXTURE_2D);
    }
    ShapeColour(false);
    glBegin(GL_LINE_LOOP);
    glVertex2f(18.15f, 20.9f);
    glVertex2f(24.35f, 20.9f);
    glVertex2f(24.35f, 27.1f);
    glVertex2f(18.15f, 27.1f);
    glEnd();
    Colour(0.9f, 0.9f, 0.9f, 0.5f);
    TextAt(planetList.names[planetList.current], 21.25f, 20, 0.9f, true);
    Arrow(16, 16.4f, 15.25f, 15.75f, true, hoveredItem == 2);
    Arrow(26.1f, 26.5f, 15.25f, 15.75f, false, hoveredItem == 3);
  }
  Colour(0.6f, 0.75f, 0.9f, 0.35f);
  TextAt(texts[178], 21.25f, 15.2f, 0.6f, true);
  DrawDescription(173, 4, 29.7f, 22.3f, 1.2f, 0.6f);
  DrawDifficulty(4);

  Colour(0.7f, 0.8f, 0.9f, 0.35f);
  for (int j = 0; j < 5; ++j) {
    char line[96];
    if (j == 0)
      std::snprintf(line, sizeof line, "%s: X %s", texts[179].c_str(), texts[185].c_str());
    else
      std::snprintf(line, sizeof line, "%s: %u %s", texts[size_t(179 + j)].c_str(),
                    unsigned(planetBattleAmmo[j]), texts[185].c_str());
    TextAt(line, 16.0f + 1.5f * float(j), 8.5f - 0.9f * float(j), 0.7f);
  }
  DrawBestScore();
  if (haveMap) DrawStart("Start", 4.4f, 1.2f);

  if (!Clicked()) return;
  if ((hoveredItem == 2 || hoveredItem == 3) && haveMap) {
    planetList.current = MapAfterArrow(planetList, hoveredItem == 2);
    LoadPlanetPreview();
  } else if (hoveredItem >= 4 && hoveredItem <= 6) {
    difficulty = uint8_t(hoveredItem - 4);
  } else if (hoveredItem == 0 && StartPlanetBattle()) {
    DeletePreviewPicture();
  }
}
