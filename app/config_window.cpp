#include "app/startup.h"
#include "services/settings.h"

bool RunConfigWindow() {
  ReadSettings();
  // The configuration window itself is not drawn yet: the settings as read
  // are accepted at once, exactly as --skip-config does.
  WriteSettings();
  ApplyResolutionIndex();
  return true;
}
