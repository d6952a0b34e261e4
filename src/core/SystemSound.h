#pragma once

// The desktop's event sounds: a run that ended well, and one with failures.
enum class SystemSound { glass, basso };
