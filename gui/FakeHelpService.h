#pragma once

#include <QString>
#include <QStringList>

#include "gui/HelpService.h"

// A help service for tests: records every request in order and shows
// nothing. A contents request is recorded as kContents.
class FakeHelpService : public HelpService {
public:
    static inline const QString kContents = QStringLiteral("<contents>");

    void showTopic(const QString& topic) override { requests_.append(topic); }
    void showContents() override { requests_.append(kContents); }

    // Every request so far, oldest first.
    const QStringList& requests() const { return requests_; }
    // The last request; empty when there was none.
    QString lastRequest() const { return requests_.isEmpty() ? QString() : requests_.last(); }
    void clear() { requests_.clear(); }

private:
    QStringList requests_;
};
