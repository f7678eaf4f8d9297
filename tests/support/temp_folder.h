// A temporary game folder for tests: made empty, set as the game root while
// the object lives, removed with everything in it afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TempGameFolder {
 public:
  TempGameFolder();
  ~TempGameFolder();
  TempGameFolder(const TempGameFolder&) = delete;
  TempGameFolder& operator=(const TempGameFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file at a real relative path ('/' separators, exact case),
  // making folders as needed.
  void Write(const std::string& relative, const std::string& content) const;
  void Write(const std::string& relative, const std::vector<uint8_t>& content) const;
  // The file's bytes; empty when missing.
  std::string Read(const std::string& relative) const;
  bool Exists(const std::string& relative) const;

 private:
  std::string path_;
  std::string previousRoot_;
};
