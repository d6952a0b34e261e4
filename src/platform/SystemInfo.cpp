/*
 * Gathers a snapshot of the system from os-release, the DMI product name, uname() and sysconf().
 * Both file lookups end in a fixed name, so an unreadable file still leaves text to show.
 */
#include "platform/SystemInfo.h"

#include <QFile>

#include <sys/utsname.h>
#include <unistd.h>

namespace {

// PRETTY_NAME from os-release, whose default is "Linux".
QString prettyName()
{
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(u"PRETTY_NAME="))
                continue;
            QString value = line.mid(int(qstrlen("PRETTY_NAME=")));
            // Only a matching pair of quotes is stripped. The size check keeps a lone quote
            // character from counting as both ends.
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            if (!value.isEmpty())
                return value;
        }
        break; // the first file that exists is the one that counts
    }
    return QStringLiteral("Linux");
}

QString productName()
{
    QFile file(QStringLiteral("/sys/devices/virtual/dmi/id/product_name"));
    if (file.open(QIODevice::ReadOnly)) {
        const QString name = QString::fromUtf8(file.readAll()).trimmed();
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("PC");
}

} // namespace

SystemInfo SystemInfo::current()
{
    SystemInfo info;
    utsname kernel{};
    ::uname(&kernel);
    info.os = prettyName() + u' ' + QString::fromUtf8(kernel.release);
    info.model = productName();
    info.architecture = QString::fromUtf8(kernel.machine);
    info.cores = ::sysconf(_SC_NPROCESSORS_ONLN);
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGE_SIZE);
    // sysconf() gives -1 for what it cannot tell, and memory then keeps its default. The cast
    // widens before multiplying: 4194304 pages of 4096 bytes make 17179869184, too much for a
    // 32-bit long.
    if (pages > 0 && pageSize > 0)
        info.memory = qint64(pages) * pageSize;
    return info;
}
