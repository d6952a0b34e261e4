#pragma once

// The desktop's event sounds, from the freedesktop sound theme.
enum class SystemSound { glass, basso };

// Returns at once; plays nothing where there is no sound (no theme, device or
// sound server), and never fails.
void playSystemSound(SystemSound sound);
