// Music and the shared sounds: three MP3 tracks played as streams with a
// frame-stepped cross-fade between two stream slots whenever the track
// changes (menu music in the menus, the two play tracks in turn while
// playing), the information chime, and the three samples loaded at start-up
// (intro jingle, planet explosion, information chime).
//
// All of it goes through the audio layer (platform/audio.h).
#pragma once

#include <cstdint>

#include "platform/audio.h"

// The music state. Owned by this module for the whole run; ResetMusic puts
// back the start values (and frees the streams). The options screen stops
// both streams and sets musicLastMenuState to 255 to restart the music.
extern const char* const musicTracks[3];  // 0 menu, 1 and 2 play music
extern uint8_t musicTrack;                // track chosen last; 0
extern uint8_t musicSlot;                 // slot (0, 1) holding the current track; 0
extern HSTREAM musicStreams[2];           // one per slot; 0 = none
extern uint8_t slotVolumes[2];            // each slot's fade volume, 0..100
extern uint8_t musicLastMenuState;        // menuState at the last update; 124 forces a change
extern uint32_t musicLength;              // length in bytes of the current stream
constexpr uint8_t kMusicTrackEnded = 124;

// The shared samples, loaded by LoadStartupSamples and kept for the whole
// run (the logo transition plays them again after the end credits); 0 when
// a file was missing or unreadable.
extern HSAMPLE introSample;      // "sound\intro.wav"
extern HSAMPLE explosionSample;  // "sound\explosion.wav"
extern HSAMPLE infoSample;       // "sound\info.wav"

// Once per frame after the buffer swap while musicEnabled: the track choice,
// the cross-fade and the end-of-track check. Does nothing while music is off
// (musicEnabled clear or musicVolume 0).
void UpdateMusic();

// The information message's chime: in the hangar at its own rate, elsewhere
// at a random 4000..8999 Hz; always at the sound volume, and not at all while
// sounds are off.
void PlayInfoSound();

// Start-up, after the audio layer is initialised: the stream of the current
// track in the current slot (not started: the first track change replaces
// it). Only while musicEnabled.
void OpenStartupMusic();
// Start-up: loads introSample, explosionSample and infoSample.
void LoadStartupSamples();
// The start-up jingle: the intro sample four times at once at falling rates
// and volumes; without the 4000 Hz voice when the logo restarts after the end
// credits (withLowVoice false). Only while soundEnabled.
void PlayStartupJingle(bool withLowVoice);
// Shut-down, before BASS_Free: frees the three samples.
void FreeStartupSamples();

// Back to the start values; frees both streams (tests, shut-down).
void ResetMusic();
