#pragma once

#include <QPointer>
#include <QWidget>

#include "gui/MessagePrompter.h"

// MessagePrompter on QMessageBox: a modal box over the owner window (none:
// application modal), its text as plain text.
class QtMessagePrompter : public MessagePrompter {
public:
    explicit QtMessagePrompter(QWidget* owner = nullptr) : owner_(owner) {}

    void setOwner(QWidget* owner) { owner_ = owner; }

    Answer ask(const QString& caption, const QString& text, Buttons buttons = Buttons::Ok,
               Icon icon = Icon::None) override;

private:
    QPointer<QWidget> owner_;
};
