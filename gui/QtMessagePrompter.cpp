/*
 * Maps the prompter's icons and button sets onto a QMessageBox and runs it modally with exec. The
 * standard button that closed it is turned back into an Answer, and any other way of closing it
 * gives the escape choice.
 */
#include "gui/QtMessagePrompter.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(MessagePrompter::Icon icon)
{
    switch (icon) {
    case MessagePrompter::Icon::Information: return QMessageBox::Information;
    case MessagePrompter::Icon::Question: return QMessageBox::Question;
    case MessagePrompter::Icon::Warning: return QMessageBox::Warning;
    case MessagePrompter::Icon::Error: return QMessageBox::Critical;
    // None, and any value not listed here, falls through to no icon.
    case MessagePrompter::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

MessagePrompter::Answer QtMessagePrompter::ask(const QString& caption, const QString& text, Buttons buttons,
                                               Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::NoButton, owner_.data());
    box.setObjectName(QStringLiteral("messagePrompterBox"));
    box.setTextFormat(Qt::PlainText);
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    }
    const int result = box.exec();
    switch (result) {
    // A Yes/No box holds no Ok button; should Ok come back from one anyway, it counts as No.
    case QMessageBox::Ok: return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: break;
    }
    // Reached when exec returns none of the buttons above: No for a Yes/No box, otherwise Cancel,
    // which an Ok-only box can also answer.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}
