/*
 * Keeps settings as a sorted map of groups, each a sorted map of keys to variants. text and bytes
 * return a value only when it was stored with that type, so a key written with setText reads as
 * absent through bytes. dump walks both maps in name order for one line per value.
 */
#include "gui/FakeSettingsStore.h"

std::optional<QString> FakeSettingsStore::text(const QString& group, const QString& key) const
{
    const auto g = groups_.constFind(group);
    if (g == groups_.cend())
        return std::nullopt;
    const auto v = g->constFind(key);
    if (v == g->cend() || v->typeId() != QMetaType::QString)
        return std::nullopt;
    return v->toString();
}

void FakeSettingsStore::setText(const QString& group, const QString& key, const QString& value)
{
    // An empty key stores nothing, and because groups_[group] is then never evaluated, no group
    // entry is made either.
    if (!key.isEmpty())
        groups_[group][key] = value;
}

std::optional<QByteArray> FakeSettingsStore::bytes(const QString& group, const QString& key) const
{
    const auto g = groups_.constFind(group);
    if (g == groups_.cend())
        return std::nullopt;
    const auto v = g->constFind(key);
    if (v == g->cend() || v->typeId() != QMetaType::QByteArray)
        return std::nullopt;
    return v->toByteArray();
}

void FakeSettingsStore::setBytes(const QString& group, const QString& key, const QByteArray& value)
{
    if (!key.isEmpty())
        groups_[group][key] = value;
}

bool FakeSettingsStore::hasGroup(const QString& group) const
{
    const auto g = groups_.constFind(group);
    return g != groups_.cend() && !g->isEmpty();
}

QStringList FakeSettingsStore::keys(const QString& group) const
{
    // value() gives an empty map for an unknown group, so the result is an empty list and no group
    // is created.
    return groups_.value(group).keys();
}

void FakeSettingsStore::removeGroup(const QString& group)
{
    groups_.remove(group);
}

QStringList FakeSettingsStore::dump() const
{
    QStringList lines;
    for (auto g = groups_.cbegin(); g != groups_.cend(); ++g) {
        for (auto v = g->cbegin(); v != g->cend(); ++v) {
            // Bytes become lowercase hex so they compare as text: the bytes 0x0a 0xff give "0aff".
            const QString value = v->typeId() == QMetaType::QByteArray ? QString::fromLatin1(v->toByteArray().toHex())
                                                                        : v->toString();
            lines.append(g.key() + u'/' + v.key() + u'=' + value);
        }
    }
    return lines;
}
