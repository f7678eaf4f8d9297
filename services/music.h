// Music streams with cross-fades, and the sound of information messages.
#pragma once

void UpdateMusic();
void PlayInfoSound();
