/*
 * Builds the effects, then the music even if effects failed, and reports both results.
 */
#include "tools/gen/content.h"
#include "tools/gen/sound_make.h"

bool MakeSoundContent() {
  bool ok = MakeSoundEffects();
  return MakeMusic() && ok;
}
