/*
 * Keeps the player's status record and the best-score files under the SAVE folder. NewStatus fills
 * a fresh record with starting values, money scaled by difficulty. ReadStatusFile overlays part of
 * that record from an arrival's 14-byte status file. StatusDumpLines prints every field as "name
 * value" lines. A best-score file holds a slot index and then 25 little-endian words, and only the
 * indexed word is the score; WriteBestScore fills the others with random words. Set difficulty
 * before NewStatus and arrivalCode before ReadStatusFile.
 */
#include "services/status.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <vector>

#include "assets/byte_order.h"
#include "assets/codepage.h"
#include "assets/random.h"
#include "assets/text_utils.h"
#include "platform/files.h"

TStatus status;
uint8_t difficulty = 1;
uint8_t arrivalCode = 255;
uint32_t bestScore = 0;

namespace {

constexpr size_t kStatusFileSize = 14;
constexpr int kScoreSlots = 25;
// The index word plus 25 slot words: 26 * 4 = 104 bytes.
constexpr size_t kScoreFileSize = (1 + kScoreSlots) * 4;

// Little-endian: the first byte is the low byte.
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

const char* ScoreFile(bool planet) { return planet ? "SAVE\\planet.top" : "SAVE\\space.top"; }

// Shortest decimal text that reads back as the same float.
std::string FloatText(float v) {
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, result.ptr);
}

}  // namespace

void NewStatus(TStatus& s) {
  s.currentSystem = 0;
  s.hull = 30;
  s.hullBase = 30;
  s.hullBonus = 0;
  // Only 0..2 are difficulties; a damaged save must not overflow the formula.
  int d = difficulty > 2 ? 2 : difficulty;
  // Worked values: d 0 gives 18800 - 1 * 2000 = 16800, d 1 gives 18800 - 4 * 1500 = 12800, d 2
  // gives 18800 - 9 * 1000 = 9800.
  s.money = uint32_t(18800 - (d + 1) * (d + 1) * (2000 - 500 * d));
  s.rangeBase = 20;
  s.rangeBonus = 0;
  s.extraByte = 0;
  s.energy = 100;
  s.damageFactor = 0.95f;
  s.regenBase = 0;
  s.regenBonus = 0;
  s.ammoMultiplier = 1;
  s.weaponPower = 1.0f;
  for (TWeaponSlot& w : s.weapons) {
    w.ammo = 0;
    w.ammoMax = 1;
    w.charge = 0;
    w.type = 255;
  }
  s.selectedWeapon = 0;
  s.effectTimer = 0;
  s.jumpTarget = 255;
  s.dockedPlanet = 255;
  s.jumpDestination = 0;
  s.spaceFactor = 1.0f;
  s.returnToHangar = 0;
}

bool ReadStatusFile(TStatus& s) {
  std::vector<uint8_t> b;
  // The folder is named by arrivalCode in decimal, e.g. 3 gives "SAVE\3\status.dat".
  std::string path = "SAVE\\" + IntText(arrivalCode) + "\\status.dat";
  // On failure nothing in s has been assigned yet, so the record keeps its values; bytes after the
  // 14th are ignored.
  if (!ReadWholeFile(path, b) || b.size() < kStatusFileSize) return false;
  s.currentSystem = b[0];
  // The file holds only the low half of the energy's bit pattern; the high
  // half (sign, exponent, top of the mantissa) stays as it was.
  uint32_t energyBits = std::bit_cast<uint32_t>(s.energy);
  energyBits = (energyBits & 0xFFFF0000u) | Get16(&b[1]);
  s.energy = std::bit_cast<float>(energyBits);
  s.money = GetLe32(&b[3]);
  s.extraByte = b[7];
  s.rangeBase = b[8];
  s.rangeBonus = b[9];
  // Bytes 10 and 11, low byte first.
  s.hull = Get16(&b[10]);
  s.hullBase = b[12];
  s.hullBonus = b[13];
  return true;
}

bool ReadBestScore(bool planet) {
  std::vector<uint8_t> b;
  // Cleared first so every failed read leaves the best score at 0.
  bestScore = 0;
  if (!ReadWholeFile(ScoreFile(planet), b) || b.size() < kScoreFileSize) return false;
  uint32_t k = GetLe32(&b[0]);
  // An index outside 0..24 would read beyond the 104 bytes checked above.
  if (k >= uint32_t(kScoreSlots)) return false;
  bestScore = GetLe32(&b[4 + 4 * k]);
  return true;
}

bool WriteBestScore(bool planet) {
  int k = random(kScoreSlots);
  std::vector<uint8_t> out;
  out.reserve(kScoreFileSize);
  // The index goes first so ReadBestScore can find the real slot among the random words.
  PutLe32(out, uint32_t(k));
  for (int i = 0; i < kScoreSlots; ++i) PutLe32(out, i == k ? bestScore : RandomWord());
  // Created before the write, since the atomic write needs the folder to exist.
  MakeFolder("SAVE");
  return WriteFileAtomic(ScoreFile(planet), out.data(), out.size());
}

std::string StatusDumpLines(const TStatus& s) {
  std::string d;
  auto line = [&d](const std::string& name, const std::string& value) {
    d += name;
    d += ' ';
    d += value;
    d += '\n';
  };
  auto num = [](int64_t v) { return std::to_string(v); };
  line("currentSystem", num(s.currentSystem));
  line("hull", num(s.hull));
  line("hullBase", num(s.hullBase));
  line("hullBonus", num(s.hullBonus));
  line("money", num(s.money));
  line("rangeBase", num(s.rangeBase));
  line("rangeBonus", num(s.rangeBonus));
  line("extraByte", num(s.extraByte));
  line("energy", FloatText(s.energy));
  line("damageFactor", FloatText(s.damageFactor));
  line("storyStep", num(s.storyStep));
  line("regenBase", FloatText(s.regenBase));
  line("regenBonus", FloatText(s.regenBonus));
  line("ammoMultiplier", num(s.ammoMultiplier));
  line("weaponPower", FloatText(s.weaponPower));
  for (int i = 0; i < 5; ++i) {
    std::string slot = "weapons[" + std::to_string(i) + "].";
    line(slot + "ammo", num(s.weapons[i].ammo));
    line(slot + "ammoMax", num(s.weapons[i].ammoMax));
    line(slot + "charge", FloatText(s.weapons[i].charge));
    line(slot + "type", num(s.weapons[i].type));
  }
  line("selectedWeapon", num(s.selectedWeapon));
  // The title may fill its whole array without a terminator, so strnlen stops at the array's size.
  line("planetTitle", Utf8FromCp1250(std::string(s.planetTitle, strnlen(s.planetTitle, sizeof s.planetTitle))));
  line("effectTimer", FloatText(s.effectTimer));
  line("jumpTarget", num(s.jumpTarget));
  line("dockedPlanet", num(s.dockedPlanet));
  line("jumpDestination", num(s.jumpDestination));
  line("hangarName", Utf8FromCp1250(s.hangarName));
  line("spaceFactor", FloatText(s.spaceFactor));
  line("mapFolder", Utf8FromCp1250(s.mapFolder));
  line("returnToHangar", num(s.returnToHangar));
  return d;
}
