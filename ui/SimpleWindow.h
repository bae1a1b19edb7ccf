#pragma once
// A window with no behaviour of its own beyond showing and hiding (the pause menu's page).
#include "ui/WindowWithShowHideAnimators.h"

class SimpleWindow final : public WindowWithShowHideAnimators {};
