#pragma once

#include <array>

// The mode and phase of the application model. AppModel derives from this so
// that they read as AppModel::Mode and AppModel::Phase, while the value types
// that need them (AfterAction) do not have to include the whole model.
struct AppModelTypes {
    enum class Mode { zip, unzip };
    enum class Phase { idle, scanning, ready, running, finished };

    static constexpr std::array allModes{Mode::zip, Mode::unzip};
};
