#include "app/story.h"

// The campaign script is not written yet; the frame already calls its step.
void RunStoryStep() {}
