#include "tools/check/check.h"

// No content of this kind is generated yet.
void CheckImages(CheckReport&) {}
