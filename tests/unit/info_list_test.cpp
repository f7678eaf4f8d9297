// The fading on-screen message list.
#include "assets/info_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

TEST(InfoList, StartsEmpty) {
  Tinformace list;
  for (int k = 0; k < kInfoSlots; ++k) {
    EXPECT_TRUE(list.messageTexts[k].empty());
    EXPECT_EQ(list.messageDurations[k], 0.0f);
    EXPECT_EQ(list.messageAlphas[k], 0.0f);
  }
}

TEST(InfoList, NewestFirstAndTheOldestDropsOut) {
  Tinformace list;
  for (int n = 0; n <= 20; ++n) PushInfo(list, "m" + std::to_string(n), false, 100.0f + n);
  // 21 messages: m20 is newest, m1 the oldest kept, m0 gone.
  for (int k = 0; k < kInfoSlots; ++k) {
    EXPECT_EQ(list.messageTexts[k], "m" + std::to_string(20 - k)) << k;
    EXPECT_EQ(list.messageDurations[k], 100.0f + 20 - k) << k;
    EXPECT_EQ(list.messageAlphas[k], 0.001f) << k;
  }
}

TEST(InfoList, ShiftKeepsEachMessageWithItsOwnState) {
  Tinformace list;
  PushInfo(list, "first", false, 70);
  list.messageAlphas[0] = 0.3f;
  list.messageDurations[0] = 12.5f;
  PushInfo(list, "second", false, 120);
  EXPECT_EQ(list.messageTexts[0], "second");
  EXPECT_EQ(list.messageDurations[0], 120.0f);
  EXPECT_EQ(list.messageAlphas[0], 0.001f);
  EXPECT_EQ(list.messageTexts[1], "first");
  EXPECT_EQ(list.messageDurations[1], 12.5f);
  EXPECT_EQ(list.messageAlphas[1], 0.3f);
  EXPECT_EQ(list.messageAlphas[2], 0.0f);
}

TEST(InfoList, NoRepeatComparesWithTheNewestMessageOnly) {
  Tinformace list;
  PushInfo(list, "Your ship is breaking apart!", true, 100);
  PushInfo(list, "Other", true, 100);
  Tinformace before = list;

  PushInfo(list, "Other", true, 50);  // same as the newest: nothing happens
  for (int k = 0; k < kInfoSlots; ++k) {
    EXPECT_EQ(list.messageTexts[k], before.messageTexts[k]) << k;
    EXPECT_EQ(list.messageDurations[k], before.messageDurations[k]) << k;
    EXPECT_EQ(list.messageAlphas[k], before.messageAlphas[k]) << k;
  }

  PushInfo(list, "Your ship is breaking apart!", true, 100);  // equals an older one
  EXPECT_EQ(list.messageTexts[0], "Your ship is breaking apart!");
  EXPECT_EQ(list.messageTexts[1], "Other");

  PushInfo(list, "Your ship is breaking apart!", false, 100);  // repeats allowed
  EXPECT_EQ(list.messageTexts[0], "Your ship is breaking apart!");
  EXPECT_EQ(list.messageTexts[1], "Your ship is breaking apart!");
  EXPECT_EQ(list.messageTexts[2], "Other");
}

TEST(InfoList, PushingReusesTheSlotsBuffers) {
  Tinformace list;
  // Addresses as numbers: a failure message must not print freed buffers.
  std::set<uintptr_t> buffers;
  for (const std::string& text : list.messageTexts) {
    EXPECT_GE(text.capacity(), 127u);
    buffers.insert(reinterpret_cast<uintptr_t>(text.data()));
  }
  ASSERT_EQ(buffers.size(), size_t(kInfoSlots));

  // Texts of every length up to the reserved room, more than twice round the
  // list: the slots keep trading the same buffers, none is replaced.
  for (int n = 0; n < 50; ++n) {
    std::string text(size_t(n * 13 % 128), char('a' + n % 26));
    PushInfo(list, text, false, 100);
    ASSERT_EQ(list.messageTexts[0], text);
    std::set<uintptr_t> now;
    for (const std::string& slot : list.messageTexts) now.insert(reinterpret_cast<uintptr_t>(slot.data()));
    ASSERT_EQ(now, buffers) << "after push " << n;
  }

  // A text longer than the room still arrives whole.
  std::string longText(300, 'x');
  longText += "\xE8";  // a code page 1250 letter at the end
  PushInfo(list, longText, false, 100);
  EXPECT_EQ(list.messageTexts[0], longText);
}

TEST(InfoList, AgeingFadesInHoldsAndFadesOut) {
  Tinformace list;
  PushInfo(list, "hello", false, 0.9f);  // runs out in the fifth frame
  const float frameTime = 20;            // duration -0.2, opacity +-0.01 per frame

  const float expectedAlpha[] = {0.011f, 0.021f, 0.031f, 0.041f, 0.031f,
                                 0.021f, 0.011f, 0.001f, 0.0f,   0.0f};
  for (int frame = 0; frame < 10; ++frame) {
    AgeInfo(list, frameTime);
    EXPECT_NEAR(list.messageAlphas[0], expectedAlpha[frame], 1e-6f) << "frame " << frame;
    EXPECT_GE(list.messageAlphas[0], 0.0f);
  }
  // Invisible slots no longer age: the duration stopped where the opacity hit 0.
  EXPECT_NEAR(list.messageDurations[0], 0.9f - 9 * 0.2f, 1e-5f);
  for (int k = 1; k < kInfoSlots; ++k) {
    EXPECT_EQ(list.messageAlphas[k], 0.0f);
    EXPECT_EQ(list.messageDurations[k], 0.0f);
  }
}

TEST(InfoList, OpacityIsHeldAtThreeTenths) {
  Tinformace list;
  PushInfo(list, "long", false, 100.0f);
  float highest = 0;
  for (int frame = 0; frame < 100; ++frame) {
    AgeInfo(list, 20);
    highest = std::max(highest, list.messageAlphas[0]);
  }
  EXPECT_FLOAT_EQ(highest, 0.3f);
  EXPECT_FLOAT_EQ(list.messageAlphas[0], 0.3f);
  EXPECT_NEAR(list.messageDurations[0], 100.0f - 100 * 0.2f, 1e-3f);
}

}  // namespace
