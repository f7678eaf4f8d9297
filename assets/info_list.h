// The on-screen message list: a short queue of fading one-line notices.
//
// Slot 0 holds the newest message. A pushed message fades in to opacity 0.3,
// stays while its duration lasts and then fades out; a slot is drawn only
// while its opacity is above 0. The mode that draws the list ages it once per
// frame with AgeInfo.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr int kInfoSlots = 20;

struct Tinformace {
  // Starts empty (all opacities 0). Every text slot reserves room for a
  // typical message once, so pushing messages later does not allocate.
  Tinformace();

  std::array<std::string, kInfoSlots> messageTexts;  // code page 1250
  // Remaining time at full strength; falls by frameTime / 100 per frame.
  std::array<float, kInfoSlots> messageDurations;
  std::array<float, kInfoSlots> messageAlphas;  // opacity, 0 = invisible
};

// The game's one message list. Lives for the whole run and is never reset:
// its slots are reused in order of age.
extern Tinformace infoList;

// With noRepeat set, a text equal to the newest message's text is ignored.
// Otherwise every slot moves down by one (slot 19 is dropped) and slot 0
// receives the text, the duration and opacity 0.001. Allocation-free for
// texts that fit the room reserved by the constructor.
void PushInfo(Tinformace& list, std::string_view text, bool noRepeat, float duration);

// One frame of fading for every visible slot: the duration falls by
// frameTime / 100; while it is above 0 the opacity rises by frameTime / 2000
// up to 0.3, afterwards it falls by frameTime / 2000 down to 0.
void AgeInfo(Tinformace& list, float frameTime);
