#include "services/music.h"

#include "app/game_state.h"
#include "assets/random.h"
#include "services/settings.h"

const char* const musicTracks[3] = {"sound\\menu.mp3", "sound\\space1.mp3", "sound\\space2.mp3"};
uint8_t musicTrack = 0;
uint8_t musicSlot = 0;
HSTREAM musicStreams[2] = {0, 0};
uint8_t slotVolumes[2] = {0, 0};
uint8_t musicLastMenuState = 255;
uint32_t musicLength = 0;

HSAMPLE introSample = 0;
HSAMPLE explosionSample = 0;
HSAMPLE infoSample = 0;

namespace {

// Whether the current slot's stream was started by a track change. Only a
// started stream can end: the stream opened at start-up waits unstarted in
// slot 0 until the first change of menuState, so the logo transition stays
// without music and the menu track starts once, at the hand-over. Reset with
// the rest of the music state.
bool currentStarted = false;

HSTREAM OpenTrack(uint8_t track) {
  return BASS_StreamCreateFile(false, musicTracks[track], 0, 0, 0);
}

// The track that follows a change of menuState: a random play track on
// entering play, then the other play track each time one ends; menu music in
// the main menu and the logo transition; the second play track in the end
// credits. Other states keep the track.
uint8_t ChooseTrack(uint8_t state, uint8_t current) {
  switch (state) {
    case kPlaying:
      if (current == 0) return uint8_t(1 + random(2));
      return current == 1 ? 2 : 1;
    case kMainMenu:
    case kLogoTransition:
      return 0;
    case kEndCredits:
      return 2;
    default:
      return current;
  }
}

}  // namespace

void UpdateMusic() {
  if (!musicEnabled || musicVolume <= 0) return;
  AudioUpdateStreams();

  if (menuState != musicLastMenuState) {
    musicSlot = musicSlot == 0 ? 1 : 0;
    BASS_ChannelStop(musicStreams[musicSlot]);
    BASS_StreamFree(musicStreams[musicSlot]);
    musicTrack = ChooseTrack(menuState, musicTrack);
    musicStreams[musicSlot] = OpenTrack(musicTrack);
    // Start at the slot's fade volume, not the stream's full default: the
    // device mixes on its own thread and would catch a moment at full level.
    BASS_ChannelSetAttributes(musicStreams[musicSlot], -1, slotVolumes[musicSlot], -101);
    // A track that is missing or unreadable stays silent until the next
    // change instead of being retried every other frame.
    currentStarted = BASS_StreamPlay(musicStreams[musicSlot], true, 0);
  }

  // One volume step per frame: the old slot fades out (and stops once
  // silent), the current one fades in and then hovers at the music volume.
  uint8_t other = musicSlot == 0 ? 1 : 0;
  if (slotVolumes[other] > 0) --slotVolumes[other];
  else BASS_ChannelStop(musicStreams[other]);
  uint8_t& current = slotVolumes[musicSlot];
  if (current < musicVolume) ++current;
  else if (current > 0) --current;

  BASS_ChannelSetAttributes(musicStreams[0], -1, slotVolumes[0], -101);
  BASS_ChannelSetAttributes(musicStreams[1], -1, slotVolumes[1], -101);
  uint64_t length = BASS_StreamGetLength(musicStreams[musicSlot]);
  musicLength = length > UINT32_MAX ? UINT32_MAX : uint32_t(length);
  musicLastMenuState = menuState;
  if (currentStarted && BASS_ChannelIsActive(musicStreams[musicSlot]) == BASS_ACTIVE_STOPPED)
    musicLastMenuState = kMusicTrackEnded;
}

void PlayInfoSound() {
  if (!soundEnabled || soundVolume <= 0) return;
  if (gameMode == kHangarMode) BASS_SamplePlayEx(infoSample, 0, -1, soundVolume, -101, false);
  else BASS_SamplePlayEx(infoSample, 0, 4000 + random(5000), soundVolume, -101, false);
}

void OpenStartupMusic() {
  if (!musicEnabled) return;
  BASS_StreamFree(musicStreams[musicSlot]);
  musicStreams[musicSlot] = OpenTrack(musicTrack);
}

void LoadStartupSamples() {
  introSample = BASS_SampleLoad(false, "sound\\intro.wav", 0, 0, 0, 0);
  explosionSample = BASS_SampleLoad(false, "sound\\explosion.wav", 0, 0, 0, 0);
  infoSample = BASS_SampleLoad(false, "sound\\info.wav", 0, 0, 0, 0);
}

void PlayStartupJingle(bool withLowVoice) {
  if (!soundEnabled) return;
  int sound = soundVolume;
  BASS_SamplePlayEx(introSample, 0, 13000, sound * 100 / 100, 0, false);
  BASS_SamplePlayEx(introSample, 0, 11000, sound * 80 / 100, -70, false);
  if (withLowVoice) BASS_SamplePlayEx(introSample, 0, 4000, sound * 60 / 100, 70, false);
  BASS_SamplePlayEx(introSample, 0, 3500, sound * 40 / 100, 0, false);
}

void FreeStartupSamples() {
  BASS_SampleFree(introSample);
  BASS_SampleFree(explosionSample);
  BASS_SampleFree(infoSample);
  introSample = explosionSample = infoSample = 0;
}

void ResetMusic() {
  for (HSTREAM& stream : musicStreams) {
    BASS_StreamFree(stream);
    stream = 0;
  }
  musicTrack = 0;
  musicSlot = 0;
  slotVolumes[0] = slotVolumes[1] = 0;
  musicLastMenuState = 255;
  musicLength = 0;
  currentStarted = false;
}
