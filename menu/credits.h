// The credits level of the main menu: who made the game, the web-site item
// (opens the makers' page, then quits) and back.
#pragma once

// The makers' home page, opened by the web-site item.
inline constexpr const char* kMakersAddress = "https://tessary.example/halvora";

// Level 3 of the main menu, every frame.
void CreditsLevel();
