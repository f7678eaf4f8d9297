// The game start screens' rules without drawing: what each Start sets up,
// the arrows, the item boxes, the planet list file and the map pick the
// load-planet state takes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/game_state.h"
#include "app/main_loop.h"
#include "app/story.h"
#include "assets/info_list.h"
#include "menu/start_screens.h"
#include "platform/message_box.h"
#include "services/status.h"
#include "support/temp_folder.h"

namespace {

const char* const kFourMaps =
    "4\r\nVycvik - Training\r\nplanet\\vycvik\\\r\nRuiny - Ruins\r\nplanet\\ruins\\\r\n"
    "Gaia\r\nplanet\\gaia\\\r\nArena\r\nplanet\\arena\\\r\n";

void UseList(std::initializer_list<const char*> folders) {
  planetList = {};
  for (const char* folder : folders) {
    planetList.names.push_back(std::string("name of ") + folder);
    planetList.folders.push_back(folder);
  }
  planetList.count = uint8_t(folders.size());
  planetList.current = 0;
}

class StartScreens : public testing::Test {
 protected:
  // The globals a Start changes go back to what other tests expect.
  void TearDown() override {
    arrivalCode = savedArrivalCode;
    difficulty = savedDifficulty;
    menuState = kLogoTransition;
    gameMode = kSpaceMode;
  }
  const uint8_t savedArrivalCode = arrivalCode;
  const uint8_t savedDifficulty = difficulty;

  void SetUp() override {
    // The state a player leaves behind after quitting a campaign in the
    // middle of a story step: every value a Start must replace is stale.
    menuState = kMainMenu;
    gameMode = kHangarMode;
    arrivalCode = 30;
    difficulty = 1;
    gameClock = 70000;
    playStartTick = 1;
    status = {};
    status.money = 123;
    status.storyStep = 27;
    status.mapFolder = "planet\\ruins\\";
    status.hangarName = "Old";
    std::strcpy(status.planetTitle, "Old title");
    status.dockedPlanet = 7;
    status.spaceFactor = 0.5f;
    for (uint32_t& timer : storyTimers) timer = 12345;
    storyCounter[0] = storyCounter[1] = 1;
    storyFlag = 1;
    objective.on = 1;
    objective.x = 5;
    tutorial = 1;
    shipChoice = 4;
    directPlanetStart = 0;
    UseList({"planet\\vycvik\\", "planet\\ruins\\", "planet\\gaia\\", "planet\\arena\\"});
    std::string discard;
    PickedPlanetMap(discard);  // no pick left over from another test
    ClearMessageBoxLog();
  }
};

// What one Start must leave behind.
struct StartCase {
  const char* name;
  std::function<void()> start;
  uint8_t gameMode;
  uint16_t storyStep;
  const char* mapFolder;
  uint8_t dockedPlanet;
  const char* hangarName;
  const char* planetTitle;
  uint8_t arrivalCode;
  uint8_t directPlanetStart;
  float spaceFactor;
  bool mapPicked;  // the load-planet state gets the list's folder
};

TEST_F(StartScreens, EachStartSetsUpItsGame) {
  const StartCase cases[] = {
      {"new game with training", [] { tutorial = 1; StartNewGame(); }, kLoadPlanet, 0,
       "planet\\vycvik\\", 255, "Gaia", "Gaia", 10, 1, 1.0f, false},
      {"new game without training", [] { tutorial = 0; StartNewGame(); }, kLoadHangar, 12,
       "planet\\ruins\\" /* untouched */, 3, "Mars", "Mars", 10, 0, 0.0f, false},
      {"space battle", [] { StartSpaceBattle(); }, kLoadSpace, 65530, "planet\\ruins\\", 2, "Old",
       "Old title", 238, 0, 0.0f, false},
      {"planet battle, first map", [] { EXPECT_TRUE(StartPlanetBattle()); }, kLoadPlanet, 65531,
       "planet\\vycvik\\", 255, "Old", "Old title", 238, 1, 1.0f, true},
      {"planet battle, left arrow from the first of four maps",
       [] {
         planetList.current = MapAfterArrow(planetList, true);
         EXPECT_TRUE(StartPlanetBattle());
       },
       kLoadPlanet, 65531, "planet\\arena\\", 255, "Old", "Old title", 238, 1, 1.0f, true},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.start();
    EXPECT_EQ(menuState, kPlaying);
    EXPECT_EQ(gameMode, c.gameMode);
    EXPECT_EQ(status.storyStep, c.storyStep);
    EXPECT_EQ(status.mapFolder, c.mapFolder);
    EXPECT_EQ(status.dockedPlanet, c.dockedPlanet);
    EXPECT_EQ(status.hangarName, c.hangarName);
    EXPECT_STREQ(status.planetTitle, c.planetTitle);
    // Zero-padded: nothing of the old, longer title is left behind the new one.
    for (size_t i = std::strlen(status.planetTitle); i < sizeof status.planetTitle; ++i)
      EXPECT_EQ(status.planetTitle[i], 0) << "byte " << i;
    EXPECT_EQ(arrivalCode, c.arrivalCode);
    EXPECT_EQ(directPlanetStart, c.directPlanetStart);
    EXPECT_FLOAT_EQ(status.spaceFactor, c.spaceFactor);
    EXPECT_EQ(shipChoice, std::strncmp(c.name, "new game", 8) == 0 ? 0 : 4);
    // A fresh status record: the new-game hull and empty weapon slots.
    EXPECT_EQ(status.hull, 30);
    EXPECT_EQ(status.weapons[0].type, 255);
    // All story state of the quit campaign is gone.
    EXPECT_EQ(storyTimers[0], kStoryTimerOff);
    EXPECT_EQ(storyTimers[2], kStoryTimerOff);
    EXPECT_EQ(storyTimers[3], kStoryTimerOff);
    EXPECT_EQ(storyFlag, 0);
    EXPECT_EQ(storyCounter[0], 0);
    EXPECT_EQ(storyCounter[1], 0);
    EXPECT_EQ(objective.on, 0);
    std::string picked;
    EXPECT_EQ(PickedPlanetMap(picked), c.mapPicked);
    if (c.mapPicked) {
      EXPECT_EQ(picked, c.mapFolder);
    }
  }
}

TEST_F(StartScreens, CampaignInTheHangarTimesItsWelcome) {
  tutorial = 0;
  StartNewGame();
  EXPECT_EQ(storyTimers[0], kStoryTimerOff);
  EXPECT_EQ(storyTimers[1], 70000u + 5200u);
  // The welcome notice went onto the message list for 150.
  EXPECT_FLOAT_EQ(infoList.messageDurations[0], 150);
  EXPECT_GT(infoList.messageAlphas[0], 0);
}

TEST_F(StartScreens, BattlesRecordWhenPlayStarted) {
  StartSpaceBattle();
  EXPECT_EQ(playStartTick, 70000);
  playStartTick = 1;
  gameClock = 81000;
  ASSERT_TRUE(StartPlanetBattle());
  EXPECT_EQ(playStartTick, 81000);
}

TEST_F(StartScreens, StartingMoneyFollowsDifficulty) {
  const struct {
    uint8_t difficulty;
    uint32_t money;
  } cases[] = {{0, 16800}, {1, 12800}, {2, 9800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.difficulty));
    for (uint8_t training : {0, 1}) {
      SetUp();
      difficulty = c.difficulty;
      tutorial = training;
      StartNewGame();
      EXPECT_EQ(status.money, c.money);
    }
    SetUp();
    difficulty = c.difficulty;
    StartSpaceBattle();
    EXPECT_EQ(status.money, c.money);
    // The planet battle's money is its score: it always starts from 0.
    SetUp();
    difficulty = c.difficulty;
    ASSERT_TRUE(StartPlanetBattle());
    EXPECT_EQ(status.money, 0u);
  }
}

TEST_F(StartScreens, PlanetBattleFromEveryListEntry) {
  const char* const folders[] = {"planet\\vycvik\\", "planet\\ruins\\", "planet\\gaia\\",
                                 "planet\\arena\\"};
  for (uint8_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(int(i));
    SetUp();
    planetList.current = i;
    ASSERT_TRUE(StartPlanetBattle());
    EXPECT_EQ(status.mapFolder, folders[i]);
    std::string picked;
    ASSERT_TRUE(PickedPlanetMap(picked));
    EXPECT_EQ(picked, folders[i]);
    // Taken once: a saved planet battle loaded later keeps its own folder.
    EXPECT_FALSE(PickedPlanetMap(picked));
  }
}

TEST_F(StartScreens, NoPickForOtherGamesOrAnInvalidEntry) {
  std::string picked = "unchanged";
  // A pick followed by another game before the planet loaded.
  ASSERT_TRUE(StartPlanetBattle());
  StartNewGame();
  EXPECT_FALSE(PickedPlanetMap(picked));
  ASSERT_TRUE(StartPlanetBattle());
  StartSpaceBattle();
  EXPECT_FALSE(PickedPlanetMap(picked));
  // The list changed under a pending pick (reread as a shorter list).
  planetList.current = 3;
  ASSERT_TRUE(StartPlanetBattle());
  UseList({"planet\\gaia\\"});
  planetList.current = 3;
  EXPECT_FALSE(PickedPlanetMap(picked));
  EXPECT_EQ(picked, "unchanged");
}

TEST_F(StartScreens, PlanetBattleWithoutAMapDoesNothing) {
  planetList = {};
  EXPECT_FALSE(StartPlanetBattle());
  EXPECT_EQ(menuState, kMainMenu);
  EXPECT_EQ(gameMode, kHangarMode);
  EXPECT_EQ(status.money, 123u);
  EXPECT_EQ(status.storyStep, 27);
  EXPECT_EQ(storyFlag, 1);
  std::string picked;
  EXPECT_FALSE(PickedPlanetMap(picked));
  // An index past the list (kept from a longer list) is no map either.
  UseList({"planet\\gaia\\"});
  planetList.current = 2;
  EXPECT_FALSE(StartPlanetBattle());
  EXPECT_EQ(menuState, kMainMenu);
}

TEST(StartScreenArrows, ShipChoiceCycles) {
  const struct {
    uint8_t from;
    bool left;
    uint8_t to;
  } cases[] = {{0, true, 2}, {2, true, 4}, {4, true, 0},
               {0, false, 4}, {4, false, 2}, {2, false, 0}};
  for (const auto& c : cases) EXPECT_EQ(ShipAfterArrow(c.from, c.left), c.to) << int(c.from);
}

TEST(StartScreenArrows, MapChoiceWraps) {
  TSeznamMap three;
  three.count = 3;
  three.names = {"a", "b", "c"};
  three.folders = {"a\\", "b\\", "c\\"};
  const struct {
    uint8_t from;
    bool left;
    uint8_t to;
  } cases[] = {{0, true, 2}, {2, true, 1}, {2, false, 0}, {0, false, 1}};
  for (const auto& c : cases) {
    three.current = c.from;
    EXPECT_EQ(MapAfterArrow(three, c.left), c.to) << int(c.from) << (c.left ? " left" : " right");
  }
  TSeznamMap empty;
  EXPECT_EQ(MapAfterArrow(empty, true), 0);
  EXPECT_EQ(MapAfterArrow(empty, false), 0);
}

TEST(StartScreenItems, BoxesAndTheirEdges) {
  const struct {
    uint8_t (*itemAt)(float, float);
    float x, y;
    uint8_t item;
  } cases[] = {
      // New game: Start, the training box (its y bounds included), difficulty.
      {NewGameItemAt, 33, 5, 0},
      {NewGameItemAt, 30, 5, 255},
      {NewGameItemAt, 17, 9, 1},
      {NewGameItemAt, 17, 9.5f, 1},
      {NewGameItemAt, 17, 9.6f, 255},
      {NewGameItemAt, 21, 12, 2},
      {NewGameItemAt, 26, 12, 3},
      {NewGameItemAt, 31, 13, 4},
      {NewGameItemAt, 24.5f, 12, 255},
      // Space battle: the arrows include their bounds.
      {SpaceBattleItemAt, 17, 14.25f, 2},
      {SpaceBattleItemAt, 17.4f, 14.75f, 2},
      {SpaceBattleItemAt, 16.9f, 14.5f, 255},
      {SpaceBattleItemAt, 27.5f, 14.5f, 3},
      {SpaceBattleItemAt, 27.2f, 14.8f, 255},
      {SpaceBattleItemAt, 35, 5, 0},
      {SpaceBattleItemAt, 36.5f, 5, 255},
      // Planet battle: arrows, Start, difficulty at items 4..6.
      {PlanetBattleItemAt, 16, 15.25f, 2},
      {PlanetBattleItemAt, 26.5f, 15.75f, 3},
      {PlanetBattleItemAt, 17, 15.5f, 255},
      {PlanetBattleItemAt, 31, 4, 0},
      {PlanetBattleItemAt, 21, 12.5f, 4},
      {PlanetBattleItemAt, 31, 12.5f, 6},
      {PlanetBattleItemAt, 17, 9.2f, 255},  // no training box here
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.itemAt(c.x, c.y), c.item) << "at " << c.x << ", " << c.y;
}

class PlanetListFile : public testing::Test {
 protected:
  void SetUp() override {
    ClearMessageBoxLog();
    // A usable list from before, which a broken file must not leave behind.
    UseList({"planet\\gaia\\", "planet\\arena\\"});
    planetList.current = 1;
  }
  TempGameFolder folder;
};

TEST_F(PlanetListFile, ReadsEveryEntry) {
  folder.Write("planet/list.ini", kFourMaps);
  EXPECT_TRUE(ReadPlanetList("planet\\LIST.ini"));
  ASSERT_EQ(planetList.count, 4);
  EXPECT_EQ(planetList.current, 0);
  ASSERT_EQ(planetList.names.size(), 4u);
  ASSERT_EQ(planetList.folders.size(), 4u);
  EXPECT_EQ(planetList.names[0], "Vycvik - Training");
  EXPECT_EQ(planetList.folders[0], "planet\\vycvik\\");
  EXPECT_EQ(planetList.names[3], "Arena");
  EXPECT_EQ(planetList.folders[3], "planet\\arena\\");
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(PlanetListFile, LineEndsAndAMissingBackslash) {
  // LF line ends, no line end after the last folder, a folder without its
  // trailing backslash, and lines after the last entry that are not read.
  folder.Write("planet/list.ini", "2\nGaia\nplanet\\gaia\nArena\nplanet\\arena\\\nextra\n");
  EXPECT_TRUE(ReadPlanetList("planet\\list.ini"));
  ASSERT_EQ(planetList.count, 2);
  EXPECT_EQ(planetList.folders[0], "planet\\gaia\\");
  EXPECT_EQ(planetList.folders[1], "planet\\arena\\");
  EXPECT_EQ(planetList.names[1], "Arena");
  EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(PlanetListFile, BrokenListsLeaveNoMapAndOneMessage) {
  const struct {
    const char* name;
    const char* content;  // nullptr: no file
  } cases[] = {
      {"missing file", nullptr},
      {"count 0", "0\r\n"},
      {"empty file", ""},
      {"count not a number", "four\r\nGaia\r\nplanet\\gaia\\\r\n"},
      {"count above a byte", "256\r\nGaia\r\nplanet\\gaia\\\r\n"},
      {"negative count", "-1\r\nGaia\r\nplanet\\gaia\\\r\n"},
      {"fewer entries than the count", "3\r\nGaia\r\nplanet\\gaia\\\r\nArena\r\nplanet\\arena\\\r\n"},
      {"last folder line missing", "2\r\nGaia\r\nplanet\\gaia\\\r\nArena\r\n"},
      {"empty folder", "1\r\nGaia\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TempGameFolder own;
    if (c.content) own.Write("planet/list.ini", c.content);
    EXPECT_FALSE(ReadPlanetList("planet\\list.ini"));
    EXPECT_EQ(planetList.count, 0);
    EXPECT_EQ(planetList.current, 0);
    EXPECT_TRUE(planetList.names.empty());
    EXPECT_TRUE(planetList.folders.empty());
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_NE(MessageBoxLog()[0].find("planet\\list.ini"), std::string::npos) << MessageBoxLog()[0];
    // And the screen's Start has nothing to start.
    EXPECT_FALSE(StartPlanetBattle());
  }
}

}  // namespace
