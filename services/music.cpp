#include "services/music.h"

// The audio layer is not built yet: the game runs silent.
void UpdateMusic() {}
void PlayInfoSound() {}
