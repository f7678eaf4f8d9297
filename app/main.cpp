// Halvora: program entry.
#include <cstdio>
#include <string>

#include "app/harness.h"
#include "app/main_loop.h"
#include "platform/window.h"
#include "services/status.h"

int main(int argc, char** argv) {
  std::string error;
  // A bad option or a failed harness start exits with code 2 before the platform starts; a failed
  // PlatformInit exits with 1.
  if (!ParseCommandLine(argc, argv, harnessOptions, error) || !StartHarness(error)) {
    fprintf(stderr, "halvora: %s\n", error.c_str());
    return 2;
  }
  if (!PlatformInit()) return 1;
  ReadBestScore(false);
  ReadBestScore(true);
  int code = RunGame();
  PlatformShutdown();
  return code;
}
