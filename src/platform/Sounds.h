#pragma once

#include "core/SystemSound.h"

// Returns at once; plays nothing where there is no sound (no theme, device or
// sound server), and never fails.
void playSystemSound(SystemSound sound);
