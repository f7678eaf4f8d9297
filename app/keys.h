// Commands read from keys[] once per frame: name entry, key mirroring,
// quick save and load, the space-mode keys and the developer keys.
#pragma once

void HandleKeys();
