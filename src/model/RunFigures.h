#pragma once

#include "model/AppModel.h"

#include <QString>

#include <cstdint>
#include <filesystem>
#include <map>

// What a run made of the items it did: their files, and their bytes before
// and after.
struct RunFigures {
    std::int64_t files = 0;
    std::int64_t items = 0; // done
    std::int64_t bytesBefore = 0;
    std::int64_t bytesAfter = 0;

    // zipSizes: the size on disk of each zip of an unzip run, taken as it
    // started (the zip may be gone by its end). A folder's is its byteSize.
    static RunFigures of(const AppModel &model, const std::map<std::filesystem::path, std::int64_t> &zipSizes);

    // "120,431 files in 38 folders → 38 zips; 14.2 GB → 13.9 GB".
    QString text(AppModel::Mode mode) const;
};
