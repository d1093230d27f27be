/*
 * Wraps one owned QSettings INI file and stores every value under group/escaped-key, so slashes in
 * a key never make subgroups; keys() unescapes what QSettings lists. Reads turn what a hand-edited
 * file may hold into text or bytes, and an empty key is ignored on both read and write. sync and
 * the destructor write the file inside an OwnWork scope, so the close deadline does not count that
 * time.
 */
#include "gui/QtSettingsStore.h"

#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "gui/OutsideWait.h"

QtSettingsStore::QtSettingsStore(const QString& application)
    : settings_(std::make_unique<QSettings>(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                                QStringLiteral("/Tavrin Entertainment/") + application +
                                                QStringLiteral(".conf"),
                                            QSettings::IniFormat))
{
}

std::unique_ptr<QtSettingsStore> QtSettingsStore::atPath(const QString& path)
{
    return std::unique_ptr<QtSettingsStore>(
        new QtSettingsStore(std::make_unique<QSettings>(path, QSettings::IniFormat)));
}

QString QtSettingsStore::escapeKey(const QString& key)
{
    QString escaped;
    escaped.reserve(key.size());
    for (const QChar c : key) {
        // Example: "a/b%" becomes "a%2Fb%25". '%' is escaped too, so a literal "%2F" in a key is
        // stored as "%252F" and reads back unchanged.
        if (c == u'%')
            escaped += QStringLiteral("%25");
        else if (c == u'/')
            escaped += QStringLiteral("%2F");
        else if (c == u'\\')
            escaped += QStringLiteral("%5C");
        else
            escaped += c;
    }
    return escaped;
}

QString QtSettingsStore::unescapeKey(const QString& key)
{
    QString plain;
    plain.reserve(key.size());
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Codes match case-insensitively. A '%' without two characters after it, or followed by
        // any other code, stays as it is: "%41" reads back as "%41".
        if (key[i] == u'%' && i + 2 < key.size()) {
            const QStringView code = QStringView(key).mid(i + 1, 2);
            if (code.compare(u"25", Qt::CaseInsensitive) == 0) {
                plain += u'%';
                i += 2;
                continue;
            }
            if (code.compare(u"2F", Qt::CaseInsensitive) == 0) {
                plain += u'/';
                i += 2;
                continue;
            }
            if (code.compare(u"5C", Qt::CaseInsensitive) == 0) {
                plain += u'\\';
                i += 2;
                continue;
            }
        }
        plain += key[i];
    }
    return plain;
}

QString QtSettingsStore::path(const QString& group, const QString& key) const
{
    return group + u'/' + escapeKey(key);
}

std::optional<QString> QtSettingsStore::text(const QString& group, const QString& key) const
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant value = settings_->value(path(group, key));
    if (!value.isValid())
        return std::nullopt;
    // An unquoted value with commas in a hand-edited file reads as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    // Bytes, as setBytes stores them, read back as UTF-8 text.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

void QtSettingsStore::setText(const QString& group, const QString& key, const QString& value)
{
    if (key.isEmpty())
        return;
    settings_->setValue(path(group, key), value);
}

std::optional<QByteArray> QtSettingsStore::bytes(const QString& group, const QString& key) const
{
    if (key.isEmpty())
        return std::nullopt;
    const QVariant value = settings_->value(path(group, key));
    // Only a value stored as bytes counts; a text value under that name gives nothing.
    if (!value.isValid() || value.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return value.toByteArray();
}

void QtSettingsStore::setBytes(const QString& group, const QString& key, const QByteArray& value)
{
    if (key.isEmpty())
        return;
    settings_->setValue(path(group, key), value);
}

bool QtSettingsStore::hasGroup(const QString& group) const
{
    // A group that holds only subgroups and no values of its own counts as absent, because keys
    // lists direct child keys only.
    return !keys(group).isEmpty();
}

QStringList QtSettingsStore::keys(const QString& group) const
{
    // QSettings keeps the open group as state; without the matching endGroup, every later path
    // would get this group's prefix.
    settings_->beginGroup(group);
    const QStringList stored = settings_->childKeys();
    settings_->endGroup();
    QStringList plain;
    plain.reserve(stored.size());
    for (const QString& key : stored)
        plain.append(unescapeKey(key));
    return plain;
}

void QtSettingsStore::removeGroup(const QString& group)
{
    settings_->remove(group);
}

QtSettingsStore::~QtSettingsStore()
{
    // Writes what is not written yet.
    OutsideWait::OwnWork writing;
    // Destroying QSettings writes what is pending; resetting it here keeps that write inside the
    // OwnWork scope, not after it, when the member would be destroyed.
    settings_.reset();
}

bool QtSettingsStore::sync()
{
    // A lock file, a temporary file and a rename: slow on a busy disk or a
    // network home folder, yet no wait on anything outside the program.
    OutsideWait::OwnWork writing;
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}
