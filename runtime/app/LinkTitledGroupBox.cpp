/*
 * The label lies over the title and stays in place: it is positioned once when the box is built
 * and again after each resize and each change of font or style, since all of these move the
 * title's rectangle.
 */
#include "runtime/app/LinkTitledGroupBox.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>

LinkTitledGroupBox::LinkTitledGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent)
{
    link_ = new QLabel(this);
    // The program's own title, never text from a file.
    link_->setTextFormat(Qt::RichText);
    // toHtmlEscaped shows characters such as & or < literally. The "#" target is never read,
    // because the signal is emitted without it.
    link_->setText(QStringLiteral("<a href=\"#\">") + title.toHtmlEscaped() + QStringLiteral("</a>"));
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link_->setFocusPolicy(Qt::TabFocus);
    // The label paints its own background, which hides the title the group box draws underneath.
    link_->setAutoFillBackground(true);
    link_->setCursor(Qt::PointingHandCursor);
    connect(link_, &QLabel::linkActivated, this, [this]() { emit titleLinkActivated(); });
    placeLink();
}

void LinkTitledGroupBox::placeLink()
{
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    // This asks the style for the rectangle where the group box draws its title.
    const QRect title = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    // Wide enough for the link's own text, and covering the title beneath.
    const QSize needed = link_->sizeHint();
    link_->setGeometry(title.x(), title.y(), std::max(title.width(), needed.width()),
                       std::max(title.height(), needed.height()));
    // raise keeps the link above the box's other children, so clicks reach it.
    link_->raise();
}

void LinkTitledGroupBox::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    placeLink();
}

void LinkTitledGroupBox::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placeLink();
}
