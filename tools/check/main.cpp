// halvora_check GAME_FOLDER: loads the game folder's files through the game's
// own loaders and prints each problem; exits 1 when there is any.
#include <cstdio>

#include "platform/files.h"
#include "platform/message_box.h"
#include "tools/check/check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: halvora_check GAME_FOLDER\n");
    return 2;
  }
  SetMessageBoxesModal(false);
  SetGameRoot(argv[1]);
  CheckReport report;
  CheckTextData(report);
  CheckImages(report);
  CheckModels(report);
  CheckSounds(report);
  for (const std::string& p : report.problems) printf("CHECK %s\n", p.c_str());
  for (const std::string& box : MessageBoxLog()) printf("CHECK message box: %s\n", box.c_str());
  bool ok = report.problems.empty() && MessageBoxLog().empty();
  printf("%d files checked, %zu problems\n", report.filesChecked,
         report.problems.size() + MessageBoxLog().size());
  return ok ? 0 : 1;
}
