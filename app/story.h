// The story script: one step every playing frame, driven by status.storyStep.
#pragma once

void RunStoryStep();
