// A settings store that reports a save that failed: the first sync that
// cannot write the settings file (read-only, a full disk, a folder that
// cannot be made) writes one line to standard output, which the console
// shows; later failures are not repeated. Everything else is passed on to
// the store it wraps.
#pragma once

#include <functional>

#include "gui/SettingsStore.h"

class ReportingSettingsStore : public SettingsStore {
public:
    // Receives the report line; the default writes it to standard output.
    using LineWriter = std::function<void(const QString& line)>;

    // `fileName` names the settings file in the report.
    ReportingSettingsStore(SettingsStore& store, QString fileName, LineWriter writeLine = {});

    static QString reportLine(const QString& fileName);

    std::optional<QString> text(const QString& group, const QString& key) const override;
    void setText(const QString& group, const QString& key, const QString& value) override;
    std::optional<QByteArray> bytes(const QString& group, const QString& key) const override;
    void setBytes(const QString& group, const QString& key, const QByteArray& value) override;
    bool hasGroup(const QString& group) const override;
    QStringList keys(const QString& group) const override;
    void removeGroup(const QString& group) override;
    bool sync() override;

private:
    SettingsStore& store_;
    QString fileName_;
    LineWriter writeLine_;
    bool reported_ = false;
};
