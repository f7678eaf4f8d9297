/*
 * Each GameRun makes a private temporary root holding a game folder and an output folder, and
 * fills the game folder from HALVORA_GAME_DIR. The binary, settings.ini and the save folders are
 * copied there, and every other entry is symlinked. Run then starts ./halvora inside that folder
 * through the shell, under timeout, with standard output and error sent to files in the output
 * folder. The destructor deletes the whole root unless HALVORA_KEEP_RUNS is set. HarnessArgs and
 * ReadDump are free helpers that build the usual options and parse the game's dump files.
 */
#include "game_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Wraps the text in single quotes and turns each embedded quote into '\'' (close, escaped quote,
// reopen), so it's becomes 'it'\''s' and the shell passes it on as one argument.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Reads the whole file as bytes; a file that could not be opened yields an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

GameRun::GameRun() {
  std::string pattern = (fs::temp_directory_path() / "halvora-run-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in the buffer in place, which is why the buffer is passed through
  // data() and then kept as the root.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  folder_ = root_ + "/game";
  out_ = root_ + "/out";
  fs::create_directories(folder_);
  fs::create_directories(out_);
  fs::path built(HALVORA_GAME_DIR);
  for (const auto& entry : fs::directory_iterator(built)) {
    std::string name = entry.path().filename().string();
    fs::path target = fs::path(folder_) / name;
    // These entries are copied (recursively, for folders) so that a run writing settings or saves
    // never reaches the built folder; the rest are shared through symlinks.
    bool writable = name == "halvora" || name == "settings.ini" || name == "SAVE" || name == "save";
    if (writable)
      fs::copy(entry.path(), target, fs::copy_options::recursive);
    else
      fs::create_symlink(entry.path(), target);
  }
}

GameRun::~GameRun() {
  std::error_code ec;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!getenv("HALVORA_KEEP_RUNS")) fs::remove_all(root_, ec);
}

void GameRun::WriteFile(const std::string& relative, const std::string& content) const {
  fs::path p = fs::path(folder_) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

int GameRun::Run(const std::vector<std::string>& args, int timeoutSeconds) {
  // environment_ is empty or ends in a space, so its assignments sit between env and ./halvora;
  // timeout -k 5 sends KILL five seconds after its first signal if the game is still running.
  std::string command = "cd " + ShellQuote(folder_) + " && timeout -k 5 " +
                        std::to_string(timeoutSeconds) + " env " + environment_ + "./halvora";
  for (const auto& a : args) command += " " + ShellQuote(a);
  std::string errFile = out_ + "/stderr.txt";
  command += " > " + ShellQuote(out_ + "/stdout.txt") + " 2> " + ShellQuote(errFile);
  int status = std::system(command.c_str());
  // Standard error is read before the status is checked, so Stderr() shows the game's output even
  // for a failed or killed run.
  stderr_ = Slurp(errFile);
  if (status == -1) return -1;
  // system returns a wait status: a normal exit gives the game's own code, and a run ended by a
  // signal gives 128 plus the signal number, e.g. 137 for SIGKILL (9).
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> HarnessArgs() {
  return {"--windowed", "--skip-config", "--no-modal", "--fixed-step", "10", "--seed", "1"};
}

// A line with no space maps to an empty value, a repeated name keeps its last value, and a missing
// file gives an empty map.
std::map<std::string, std::string> ReadDump(const std::string& path) {
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    size_t space = line.find(' ');
    if (space == std::string::npos)
      values[line] = "";
    else
      values[line.substr(0, space)] = line.substr(space + 1);
  }
  return values;
}
