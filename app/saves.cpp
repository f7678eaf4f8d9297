#include "app/saves.h"

// Saved games are not built yet: DrawFrame already raises the save and load
// requests at the right moments and calls these.
void WriteSavedGame(std::string_view) {}
void LoadSavedGame(std::string_view) {}
