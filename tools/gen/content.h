// The generator's content makers. Each writes its files into the game folder
// (the game root is set to it), deterministically from fixed seeds, and
// returns false after printing what went wrong.
#pragma once

bool MakeImageContent();  // textures (BMP, JPG + masks, TGA)
bool MakeConfigArt();     // the configuration window's artwork (called by MakeImageContent)
bool MakeMenuArt();       // the menu levels' pictures (called by MakeImageContent)
bool MakePlanetListContent();  // planet\list.ini and the map previews (called by MakeImageContent)
bool MakeModelContent();  // 3DS models
bool MakeSoundContent();  // WAV samples and MP3 music
