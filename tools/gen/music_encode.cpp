// Writes the composed music tracks as MP3 files with LAME.
//
// The LAME info tag at the start of each file records the encoder delay and
// padding, so the decoder gives back exactly the composed length. The tracks
// are independent and are made on two threads.
#include <lame/lame.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "tools/gen/music_compose.h"
#include "tools/gen/music_tracks.h"
#include "tools/gen/sound_make.h"

namespace {

std::vector<short> ToPcm(const std::vector<float>& x) {
  std::vector<short> out(x.size());
  for (size_t i = 0; i < x.size(); ++i)
    out[i] = short(std::lround(std::clamp(x[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

// Encodes stereo 16-bit PCM; empty on failure.
std::vector<unsigned char> EncodeMp3(const std::vector<short>& left, const std::vector<short>& right) {
  std::vector<unsigned char> out;
  lame_t lame = lame_init();
  if (lame == nullptr) return out;
  lame_set_in_samplerate(lame, int(kMusicRate));
  lame_set_out_samplerate(lame, int(kMusicRate));
  lame_set_num_channels(lame, 2);
  lame_set_mode(lame, JOINT_STEREO);
  lame_set_VBR(lame, vbr_default);
  lame_set_VBR_quality(lame, 4.0f);  // about 160 kbit/s
  lame_set_quality(lame, 5);         // a balance of speed and quality
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return out;
  }
  const int chunk = 8192;
  std::vector<unsigned char> buf(size_t(chunk * 5 / 4 + 7200));
  bool ok = true;
  for (size_t at = 0; at < left.size() && ok; at += chunk) {
    int n = int(std::min<size_t>(chunk, left.size() - at));
    int bytes = lame_encode_buffer(lame, left.data() + at, right.data() + at, n, buf.data(), int(buf.size()));
    if (bytes < 0) ok = false;
    else out.insert(out.end(), buf.begin(), buf.begin() + bytes);
  }
  int bytes = ok ? lame_encode_flush(lame, buf.data(), int(buf.size())) : -1;
  if (bytes < 0) ok = false;
  else out.insert(out.end(), buf.begin(), buf.begin() + bytes);
  // The info tag replaces the placeholder frame the encoder put first.
  unsigned char tag[4096];
  size_t tagBytes = ok ? lame_get_lametag_frame(lame, tag, sizeof tag) : 0;
  if (tagBytes == 0 || tagBytes > sizeof tag || tagBytes > out.size()) ok = false;
  else std::copy(tag, tag + tagBytes, out.begin());
  lame_close(lame);
  if (!ok) out.clear();
  return out;
}

std::vector<unsigned char> MakeTrack(int index) {
  std::vector<float> left, right;
  music::ComposeTrack(index, left, right);
  return EncodeMp3(ToPcm(left), ToPcm(right));
}

}  // namespace

bool MakeMusic() {
  auto begin = std::chrono::steady_clock::now();
  std::vector<unsigned char> mp3[3];
  // The longest track on a thread of its own, the other two after each
  // other; the files are written afterwards on this thread alone (the game
  // path resolver is not made for threads).
  std::thread second([&mp3] { mp3[2] = MakeTrack(2); });
  mp3[0] = MakeTrack(0);
  mp3[1] = MakeTrack(1);
  second.join();
  bool ok = true;
  for (int i = 0; i < 3; ++i) {
    const char* path = kMusicTrackPlans[i].gamePath;
    if (mp3[i].empty()) {
      fprintf(stderr, "halvora_gen: MP3 encoding failed for %s\n", path);
      ok = false;
    } else if (!WriteFileAtomic(path, mp3[i].data(), mp3[i].size())) {
      fprintf(stderr, "halvora_gen: cannot write %s\n", path);
      ok = false;
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  printf("halvora_gen: music composed and encoded in %.1f s\n", seconds);
  return ok;
}
