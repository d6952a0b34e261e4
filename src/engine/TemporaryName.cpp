#include "TemporaryName.h"

#include <QUuid>

namespace TemporaryName {

std::string make(const std::string &name, std::string_view marker, std::string_view extension)
{
    const std::string uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
    std::string result;
    result.reserve(1 + name.size() + marker.size() + uuid.size() + extension.size());
    result.append(".").append(name).append(marker).append(uuid).append(extension);
    return result;
}

} // namespace TemporaryName
