#pragma once

#include <QString>

// What support needs to know about the machine, read once when asked.
struct SystemInfo {
    QString os; // the distribution's pretty name and the kernel release
    QString model; // the DMI product name, or "PC"
    QString architecture; // the CPU architecture, e.g. x86_64
    long cores = 0; // processors online
    qint64 memory = 0; // physical memory in bytes

    static SystemInfo current();
};
