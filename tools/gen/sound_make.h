// The sound makers behind MakeSoundContent: the synthesised WAV effects and
// the composed MP3 music. Each prints what went wrong and returns false.
#pragma once

bool MakeSoundEffects();
bool MakeMusic();
