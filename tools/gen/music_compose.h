// Composes one of the three music tracks (index into kMusicTrackPlans) as
// finished 44.1 kHz stereo, exactly MusicTrackFrames long.
#pragma once

#include <vector>

namespace music {

void ComposeTrack(int index, std::vector<float>& left, std::vector<float>& right);

}  // namespace music
