#include "assets/info_list.h"

#include <algorithm>
#include <utility>

namespace {
const size_t kReservedText = 128;  // room per slot; longer texts still work
const float kNewAlpha = 0.001f;    // just above 0, so the slot ages and shows
const float kFullAlpha = 0.3f;
}  // namespace

Tinformace infoList;

Tinformace::Tinformace() {
  for (std::string& text : messageTexts) text.reserve(kReservedText);
  messageDurations.fill(0.0f);
  messageAlphas.fill(0.0f);
}

void PushInfo(Tinformace& list, std::string_view text, bool noRepeat, float duration) {
  if (noRepeat && list.messageTexts[0] == text) return;
  // Swapping hands the strings' buffers down the list, so the dropped slot's
  // buffer is reused for the new text instead of a fresh allocation.
  for (int k = kInfoSlots - 1; k > 0; --k) {
    std::swap(list.messageTexts[k], list.messageTexts[k - 1]);
    list.messageDurations[k] = list.messageDurations[k - 1];
    list.messageAlphas[k] = list.messageAlphas[k - 1];
  }
  list.messageTexts[0].assign(text);
  list.messageDurations[0] = duration;
  list.messageAlphas[0] = kNewAlpha;
}

void AgeInfo(Tinformace& list, float frameTime) {
  const float fade = frameTime / 2000.0f;
  for (int k = 0; k < kInfoSlots; ++k) {
    if (list.messageAlphas[k] <= 0.0f) continue;
    list.messageDurations[k] -= frameTime / 100.0f;
    if (list.messageDurations[k] > 0.0f) {
      list.messageAlphas[k] = std::min(list.messageAlphas[k] + fade, kFullAlpha);
    } else {
      list.messageAlphas[k] = std::max(list.messageAlphas[k] - fade, 0.0f);
    }
  }
}
