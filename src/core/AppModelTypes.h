#pragma once

#include <array>

// The mode and phase of the application model. AppModel derives from this so
// that they read as AppModel::Mode and AppModel::Phase, while the value types
// that need them (AfterAction) do not have to include the whole model.
struct AppModelTypes {
    // check: proves the zips already made and changes nothing.
    enum class Mode { zip, unzip, check };
    enum class Phase { idle, scanning, ready, running, finished };

    // The modes a person switches between; a check is begun by its own command.
    static constexpr std::array allModes{Mode::zip, Mode::unzip};
};
