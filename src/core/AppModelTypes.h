#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The mode and phase of the application model. AppModel derives from this so
// that they read as AppModel::Mode and AppModel::Phase, while the value types
// that need them (AfterZip) do not have to include the whole model.
struct AppModelTypes {
    enum class Mode { zip, unzip };
    enum class Phase { idle, scanning, ready, running, finished };

    static constexpr std::array allModes{Mode::zip, Mode::unzip};

    static QString rawValue(Mode mode);
    static std::optional<Mode> modeFromRaw(QStringView raw);
};
