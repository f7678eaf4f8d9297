/*
 * Creates an empty temporary folder and points the game root at it for as long as the object
 * lives, then restores the previous root and deletes the folder. Every Write goes through the
 * string overload, which clears the platform's cached folder listings so the next lookup sees the
 * new file.
 */
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"

namespace fs = std::filesystem;

TempGameFolder::TempGameFolder() {
  std::string pattern = (fs::temp_directory_path() / "halvora-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  // The current root is saved before the switch, so the destructor can put it back.
  previousRoot_ = GameRoot();
  SetGameRoot(path_);
}

TempGameFolder::~TempGameFolder() {
  // The old root is restored before the folder is deleted; the error_code overload keeps a failed
  // removal from throwing.
  SetGameRoot(previousRoot_);
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void TempGameFolder::Write(const std::string& relative, const std::string& content) const {
  fs::path p = fs::path(path_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
  // Without this, a listing cached before the write could leave the new file out.
  ForgetFolderListings();
}

void TempGameFolder::Write(const std::string& relative, const std::vector<uint8_t>& content) const {
  Write(relative, std::string(content.begin(), content.end()));
}

std::string TempGameFolder::Read(const std::string& relative) const {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(fs::path(path_) / relative, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempGameFolder::Exists(const std::string& relative) const {
  return fs::exists(fs::path(path_) / relative);
}
