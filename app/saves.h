// Saved games: "save\save" + slot + ".sav", and "save\quick.sav".
#pragma once

#include <string_view>

void WriteSavedGame(std::string_view gamePath);
void LoadSavedGame(std::string_view gamePath);
