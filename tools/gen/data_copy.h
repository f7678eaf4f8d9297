// Copying the hand-written data of data/ into the game folder.
#pragma once

#include <string>

// mkdir -p for a real path.
bool MakeRealFolder(const std::string& path);
// Every data/*.lng (UTF-8, LF) becomes GAME/*.lng in code page 1250 with CR LF.
bool CopyLanguageFiles(const std::string& dataFolder, const std::string& gameFolder);
// The conversion itself: UTF-8 text with LF or CR LF line ends -> code page
// 1250 with CR LF. False when a character has no code page 1250 byte.
bool ConvertLanguageText(const std::string& utf8, std::string& cp1250);
