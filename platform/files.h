// Game paths on the Linux file system.
//
// Every path the game uses is written the Windows way, relative to the game
// folder, with '\' between components ("SAVE\space.top", "tex\ukol.jpg").
// ResolvePath turns such a path into a real one: '\' becomes '/', and each
// component is matched against the folder's entries without regard to letter
// case, so "SAVE\" and "save\" name the same folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The folder that game paths are relative to. Defaults to the folder of the
// running executable; tests point it at a temporary folder.
void SetGameRoot(const std::string& folder);
const std::string& GameRoot();

// The real path for a game path. Components that exist under another letter
// case are replaced by the existing spelling; missing ones are kept as written
// (so a file about to be created gets the name the game gave it).
std::string ResolvePath(std::string_view gamePath);

bool FileExists(std::string_view gamePath);

// Files of a folder whose names match a mask with '*' and '?' (case-insensitive),
// sorted case-insensitively so the first match is always the same. Names only.
std::vector<std::string> FindFiles(std::string_view gameFolder, std::string_view mask);

// Whole-file reading and writing. Reads never throw; a missing or unreadable
// file gives false. WriteFileAtomic writes a temporary file beside the target
// and renames it over the target, so a crash never leaves half a file.
bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& bytes);
bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size);
bool MakeFolder(std::string_view gamePath);

// Forget cached folder listings (after files were created or removed outside
// the game's own writers).
void ForgetFolderListings();
