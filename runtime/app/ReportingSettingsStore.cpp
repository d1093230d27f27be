/*
 * Passes every settings call on to the wrapped store and adds one thing to sync: the first failed
 * save writes a line naming the settings file. That line goes to the given writer, or to standard
 * output when there is none.
 */
#include "runtime/app/ReportingSettingsStore.h"

#include <cstdio>
#include <utility>

ReportingSettingsStore::ReportingSettingsStore(SettingsStore& store, QString fileName, LineWriter writeLine)
    : store_(store), fileName_(std::move(fileName)), writeLine_(std::move(writeLine))
{
}

QString ReportingSettingsStore::reportLine(const QString& fileName)
{
    return QStringLiteral("ERROR! The settings could not be saved: %1 cannot be written (read-only, or the disk is "
                          "full). Changed preferences are lost when Velkaro ends.")
        .arg(fileName);
}

std::optional<QString> ReportingSettingsStore::text(const QString& group, const QString& key) const
{
    return store_.text(group, key);
}

void ReportingSettingsStore::setText(const QString& group, const QString& key, const QString& value)
{
    store_.setText(group, key, value);
}

std::optional<QByteArray> ReportingSettingsStore::bytes(const QString& group, const QString& key) const
{
    return store_.bytes(group, key);
}

void ReportingSettingsStore::setBytes(const QString& group, const QString& key, const QByteArray& value)
{
    store_.setBytes(group, key, value);
}

bool ReportingSettingsStore::hasGroup(const QString& group) const
{
    return store_.hasGroup(group);
}

QStringList ReportingSettingsStore::keys(const QString& group) const
{
    return store_.keys(group);
}

void ReportingSettingsStore::removeGroup(const QString& group)
{
    store_.removeGroup(group);
}

bool ReportingSettingsStore::sync()
{
    const bool saved = store_.sync();
    // A success, or a failure that was already reported, returns at once. reported_ is never
    // reset, so a save that later succeeds and then fails again stays silent.
    if (saved || reported_)
        return saved;
    reported_ = true;
    const QString line = reportLine(fileName_);
    if (writeLine_) {
        writeLine_(line);
    } else {
        // Flushed, so the line reaches the console at once rather than when the buffer fills.
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    return saved;
}
