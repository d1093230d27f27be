// The slow disk of slow_rename.c for a real program the test starts: the
// variables (NAME=VALUE) that preload it, so that a rename of the program
// that begins while the file `trigger` exists waits until the file is
// removed, at most `delayMs`.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

inline QStringList slowRenameEnvironment(const std::string& trigger, int delayMs)
{
    // A sanitizer build's runtime wants to come first among the libraries;
    // the preloaded one only passes calls on.
    const QString sanitizer = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ASAN_OPTIONS"));
    return {QStringLiteral("LD_PRELOAD=" VELKARO_BINARY_DIR "/bin/libvelkaro_slow_rename.so"),
            QStringLiteral("VELKARO_SLOW_RENAME_WHILE=") + QString::fromStdString(trigger),
            QStringLiteral("VELKARO_SLOW_RENAME_MS=") + QString::number(delayMs),
            QStringLiteral("ASAN_OPTIONS=") + sanitizer + (sanitizer.isEmpty() ? "" : ":") +
                QStringLiteral("verify_asan_link_order=0")};
}
