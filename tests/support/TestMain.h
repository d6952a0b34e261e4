#pragma once

#include "core/Translations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

// Every test process gets its own HOME and XDG folders, so the Trash, the
// settings and the logs it touches are real but never the user's. GLib reads
// these once, so they are set before anything else runs. XDG_RUNTIME_DIR and
// TMPDIR too, so the build-tree log folder ({runtime}/Tolvane Logs) is the
// test's own. Widget tests
// name QApplication as the application class.
#define TOLVANE_TEST_MAIN(TestClass) TOLVANE_TEST_MAIN_WITH(TestClass, QCoreApplication)
#define TOLVANE_TEST_MAIN_WITH(TestClass, ApplicationClass)                                                            \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        QTemporaryDir home;                                                                                            \
        const QByteArray path = home.path().toLocal8Bit();                                                             \
        ::setenv("HOME", path.constData(), 1);                                                                         \
        ::setenv("XDG_DATA_HOME", (path + "/.local/share").constData(), 1);                                            \
        ::setenv("XDG_CONFIG_HOME", (path + "/.config").constData(), 1);                                               \
        ::setenv("XDG_STATE_HOME", (path + "/.local/state").constData(), 1);                                           \
        ::setenv("XDG_CACHE_HOME", (path + "/.cache").constData(), 1);                                                 \
        QDir().mkpath(home.filePath("tmp"));                                                                           \
        ::setenv("TMPDIR", (path + "/tmp").constData(), 1);                                                            \
        QDir().mkpath(home.filePath("run"));                                                                           \
        QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);           \
        ::setenv("XDG_RUNTIME_DIR", (path + "/run").constData(), 1);                                                   \
        ApplicationClass app(argc, argv);                                                                              \
        Translations::install(QLocale(QLocale::English)); /* whatever the machine's language */                        \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
