// The logo transition (menuState 255): shown at program start and again after
// the end credits; it ends on Escape, Space, Enter or after 7.5 seconds and
// hands over to the main menu with a full white flash.
#pragma once

#include <cstdint>

extern uint8_t transitionStage;  // black frames shown first, counted up to 5

void LogoFrame();
// Fills the 15000 particles of the explosion (start-up and restart).
void FillTransitionParticles();
// Escape in the end credits: starts the transition again with the clocks
// reset so that gameClock reads 1000.
void RestartLogoTransition();
// The end credits frame (menuState 4).
void EndCreditsFrame();
