#include "tools/gen/content.h"

// Nothing of this kind is generated yet.
bool MakeImageContent() { return true; }
