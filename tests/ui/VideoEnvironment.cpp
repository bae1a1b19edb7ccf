// The whole run keeps the offscreen video loaded.
#include "tests/support/OffscreenVideo.h"
