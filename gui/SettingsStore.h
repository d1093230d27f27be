#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The programs' settings: named values in named groups ("Preferences",
// "Games", ...), kept as texts (flags are the texts "true" and "false") or
// as bytes. Any text may serve as a value's name, "/" and "\" included. The
// programs reach their settings only through this interface; the real store
// is an INI file (QtSettingsStore.h), tests use the fake (FakeSettingsStore.h).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The value as text; nothing when it is missing.
    virtual std::optional<QString> text(const QString& group, const QString& key) const = 0;
    // An empty key is refused (nothing is written).
    virtual void setText(const QString& group, const QString& key, const QString& value) = 0;

    virtual std::optional<QByteArray> bytes(const QString& group, const QString& key) const = 0;
    virtual void setBytes(const QString& group, const QString& key, const QByteArray& value) = 0;

    // The group holds at least one value.
    virtual bool hasGroup(const QString& group) const = 0;
    // The names of the group's values, in the store's order.
    virtual QStringList keys(const QString& group) const = 0;
    // Removes the group with all its values.
    virtual void removeGroup(const QString& group) = 0;

    // Writes everything to permanent storage; false when that failed.
    virtual bool sync() = 0;
};
