#include "engine/UnstorableNames.h"

#include "core/Cancelled.h"
#include "core/Failure.h"

#include <string>

namespace fs = std::filesystem;

void refuseNamesZipCannotStore(const fs::path &folder, std::stop_token stop)
{
    // Names only: the kinds come with the listing (d_type), so nothing is
    // stat'ed and the walk costs a few percent of zipping small files. What
    // can't be read fails the zip's check in words of its own.
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        Cancelled::throwIfRequested(stop);
        if (it->path().filename().native().find('\x7F') != std::string::npos)
            throw Zipper::Failure(Phrase(QT_TRANSLATE_NOOP("Failure", "The zip tool can't store the name %1, as it "
                                                                      "holds a DEL character. The folder was left "
                                                                      "in place."),
                                         {it->path().lexically_relative(folder).native()}));
    }
}
