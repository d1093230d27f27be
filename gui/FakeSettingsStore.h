#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

#include "gui/SettingsStore.h"

// SettingsStore in memory, for tests. Values keep the order in which their
// names sort; sync() reports the result set with setSyncResult (true at first).
class FakeSettingsStore : public SettingsStore {
public:
    std::optional<QString> text(const QString& group, const QString& key) const override;
    void setText(const QString& group, const QString& key, const QString& value) override;
    std::optional<QByteArray> bytes(const QString& group, const QString& key) const override;
    void setBytes(const QString& group, const QString& key, const QByteArray& value) override;
    bool hasGroup(const QString& group) const override;
    QStringList keys(const QString& group) const override;
    void removeGroup(const QString& group) override;
    bool sync() override { return syncResult_; }

    void setSyncResult(bool result) { syncResult_ = result; }
    // Every value of every group, as "group/key=value" lines in name order
    // (bytes in hex), for comparisons in tests.
    QStringList dump() const;

private:
    QMap<QString, QMap<QString, QVariant>> groups_;
    bool syncResult_ = true;
};
