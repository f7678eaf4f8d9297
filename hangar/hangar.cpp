#include "hangar/hangar.h"

// The hangar is not built yet; these keep the frame's calls in place.
void LoadHangar() {}
void UnloadHangar() {}
void HangarFrame() {}
