#pragma once

#include <QSettings>
#include <memory>

#include "gui/SettingsStore.h"

// SettingsStore on QSettings in INI format: the file
// $XDG_CONFIG_HOME/Tavrin Entertainment/APPLICATION.conf (default
// ~/.config/...), or a file named by the caller. QSettings takes "/" and "\"
// in a key for group separators, so "%", "/" and "\" in value names are
// written as %25, %2F and %5C and read back as they were.
class QtSettingsStore : public SettingsStore {
public:
    // The user's settings file of the application.
    explicit QtSettingsStore(const QString& application);
    // A settings file at the given path.
    static std::unique_ptr<QtSettingsStore> atPath(const QString& path);
    ~QtSettingsStore() override;

    QString fileName() const { return settings_->fileName(); }

    std::optional<QString> text(const QString& group, const QString& key) const override;
    void setText(const QString& group, const QString& key, const QString& value) override;
    std::optional<QByteArray> bytes(const QString& group, const QString& key) const override;
    void setBytes(const QString& group, const QString& key, const QByteArray& value) override;
    bool hasGroup(const QString& group) const override;
    QStringList keys(const QString& group) const override;
    void removeGroup(const QString& group) override;
    bool sync() override;

    // The key as it is handed to QSettings, and back.
    static QString escapeKey(const QString& key);
    static QString unescapeKey(const QString& key);

private:
    explicit QtSettingsStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}
    QString path(const QString& group, const QString& key) const;

    std::unique_ptr<QSettings> settings_;
};
