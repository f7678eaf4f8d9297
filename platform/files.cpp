/*
 * Maps game paths (either slash, any letter case) onto real files under a root folder, by matching
 * each path part against a cached, case-insensitively sorted listing of its folder. Existence
 * checks, mask searches, reads and atomic writes all resolve through ResolvePath. Writes, folder
 * creation and a new root drop the listing cache so that later lookups see the new names.
 */
#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Owned by this module; the root is set once at start (or by tests), the
// listing cache is dropped whenever the game writes into a folder.
std::string gameRoot;
// Keyed by the resolved real folder path; each list is sorted with LessNoCase. A folder that
// cannot be opened is cached as an empty list until the cache is dropped.
std::map<std::string, std::vector<std::string>> folderListings;

std::string ExecutableFolder() {
  char buf[4096];
  // readlink does not write a terminator, so one byte is kept free for it; an unreadable link or a
  // path without a slash falls back to the working folder.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  buf[n] = 0;
  std::string path(buf);
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Only ASCII letters fold; every other byte compares as it is.
char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerChar(a[i]) != LowerChar(b[i])) return false;
  return true;
}

// Folds case first, then breaks ties by length and finally by raw bytes, so names differing only
// in case still get a fixed order: "Abc" sorts before "abc" because 'A' (65) is below 'a' (97).
bool LessNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = LowerChar(a[i]), y = LowerChar(b[i]);
    if (x != y) return (unsigned char)x < (unsigned char)y;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a < b;
}

const std::vector<std::string>& Listing(const std::string& folder) {
  auto it = folderListings.find(folder);
  if (it != folderListings.end()) return it->second;
  std::vector<std::string> names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end(), LessNoCase);
  return folderListings.emplace(folder, std::move(names)).first->second;
}

bool MaskMatch(std::string_view mask, std::string_view name) {
  // A '*' takes any run of characters, the empty run included; '?' takes exactly one. For example,
  // "*.sav" matches "GAME.SAV" once the '*' has taken "GAME".
  if (mask.empty()) return name.empty();
  if (mask[0] == '*') {
    for (size_t i = 0; i <= name.size(); ++i)
      if (MaskMatch(mask.substr(1), name.substr(i))) return true;
    return false;
  }
  if (name.empty()) return false;
  if (mask[0] != '?' && LowerChar(mask[0]) != LowerChar(name[0])) return false;
  return MaskMatch(mask.substr(1), name.substr(1));
}

}  // namespace

void SetGameRoot(const std::string& folder) {
  gameRoot = folder;
  folderListings.clear();
}

const std::string& GameRoot() {
  if (gameRoot.empty()) gameRoot = ExecutableFolder();
  return gameRoot;
}

std::string ResolvePath(std::string_view gamePath) {
  std::string path = GameRoot();
  size_t start = 0;
  // A trailing separator leaves an empty last part, which ends the loop without adding anything,
  // so "data\" resolves like "data".
  while (start <= gamePath.size()) {
    size_t end = gamePath.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = gamePath.size();
    std::string_view part = gamePath.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") {
      if (end == gamePath.size()) break;
      continue;
    }
    std::string chosen(part);
    // A part with no match on disk is kept as given, so paths to files not yet written still
    // resolve; ".." is passed through unmatched.
    if (part != "..") {
      for (const std::string& name : Listing(path)) {
        if (name == part) { chosen = name; break; }
        // An exact match wins at once; otherwise the last case-insensitive match in sorted order
        // is used.
        if (EqualNoCase(name, part)) chosen = name;  // keep looking for an exact match
      }
    }
    path += '/';
    path += chosen;
    if (end == gamePath.size()) break;
  }
  return path;
}

bool FileExists(std::string_view gamePath) {
  struct stat st;
  // Only regular files count; a folder of that name gives false.
  return stat(ResolvePath(gamePath).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::vector<std::string> FindFiles(std::string_view gameFolder, std::string_view mask) {
  std::vector<std::string> found;
  std::string folder = ResolvePath(gameFolder);
  for (const std::string& name : Listing(folder))
    if (MaskMatch(mask, name)) found.push_back(name);
  return found;
}

bool ReadWholeFile(std::string_view gamePath, std::vector<uint8_t>& bytes) {
  bytes.clear();
  FILE* f = fopen(ResolvePath(gamePath).c_str(), "rb");
  if (!f) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
  bool ok = !ferror(f);
  fclose(f);
  return ok;
}

bool WriteFileAtomic(std::string_view gamePath, const void* data, size_t size) {
  std::string target = ResolvePath(gamePath);
  // The data goes to a ".tmp" file that is flushed and synced before the rename, so the target
  // holds either its old content or the whole new file; on any failure the temporary file is
  // removed.
  std::string temp = target + ".tmp";
  FILE* f = fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(data, 1, size, f) == size;
  ok = (fflush(f) == 0) && ok;
  ok = (fsync(fileno(f)) == 0) && ok;
  ok = (fclose(f) == 0) && ok;
  if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
  if (!ok) remove(temp.c_str());
  folderListings.clear();
  return ok;
}

bool MakeFolder(std::string_view gamePath) {
  std::string path = ResolvePath(gamePath);
  folderListings.clear();
  // An existing folder also counts as success, because mkdir fails on it but stat then finds a
  // directory.
  if (mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ForgetFolderListings() { folderListings.clear(); }
