// Running the real game binary for scenario tests.
//
// Each run gets its own copy of the game folder's writable parts (the binary,
// settings.ini, SAVE) with everything else linked, so parallel tests never
// share settings or saves and the built game folder stays untouched.
#pragma once

#include <map>
#include <string>
#include <vector>

class GameRun {
 public:
  GameRun();
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  // The run's private game folder and a scratch folder for outputs.
  const std::string& folder() const { return folder_; }
  std::string Out(const std::string& name) const { return out_ + "/" + name; }
  void WriteFile(const std::string& relative, const std::string& content) const;

  // Runs ./halvora with the arguments (killed after timeoutSeconds). Standard
  // error is kept for Stderr(). Returns the exit status (124 = timed out).
  int Run(const std::vector<std::string>& args, int timeoutSeconds = 120);
  // Environment settings ("NAME=value") for the following runs.
  void SetEnvironment(const std::string& assignment) { environment_ += assignment + " "; }
  const std::string& Stderr() const { return stderr_; }

 private:
  std::string root_;
  std::string folder_;
  std::string out_;
  std::string stderr_;
  std::string environment_;
};

// The common harness options: windowed, no configuration window, no modal
// boxes, 10 ms fixed step, seed 1.
std::vector<std::string> HarnessArgs();

// "name value" lines -> map; the value is the rest of the line.
std::map<std::string, std::string> ReadDump(const std::string& path);
