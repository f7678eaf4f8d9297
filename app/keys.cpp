#include "app/keys.h"

// The central key commands are not built yet; the main loop already calls them
// in every frame in which Escape is not down.
void HandleKeys() {}
