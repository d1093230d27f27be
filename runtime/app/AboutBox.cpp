/*
 * Builds the about dialog: a program picture sits beside a column holding a large bold title, a
 * two-row grid that pairs each name with its version text, the maker's lines and a clickable
 * address. An Ok button below accepts the dialog. Every widget is parented to the dialog, which
 * owns it. The two version labels are kept as members so that the getters can read their texts
 * back. Each created control gets a name and an id through the identity helpers.
 */
#include "runtime/app/AboutBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"
#include "gui/ProgramLauncher.h"
#include "runtime/app/ProgramIcon.h"

namespace {

// Plain-text format keeps a version or name text from being read as markup.
QLabel* label(const QString& text, const char* objectName, int id, QWidget* parent)
{
    auto* widget = identify(new QLabel(text, parent), objectName, id);
    widget->setTextFormat(Qt::PlainText);
    return widget;
}

}  // namespace

AboutBox::AboutBox(const QString& programVersion, const QString& engineVersion, ProgramLauncher& launcher,
                   QWidget* parent)
    : QDialog(parent)
{
    setControlIdentity(this, "aboutBox", 137);
    setWindowTitle(QStringLiteral("Velkaro™ 2"));

    auto* picture = new QLabel(this);
    setControlIdentity(picture, "aboutPicture", 138);
    picture->setPixmap(programPixmap(96));

    // The title gets 1.6 times the dialog's font size and is bold, so 9 pt becomes 14.4 pt.
    auto* title = label(QStringLiteral("Velkaro™ 2"), "aboutTitle", kStaticControlId, this);
    QFont titleFont = title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    auto* versions = new QGridLayout;
    versions->setHorizontalSpacing(16);
    versions->addWidget(label(QStringLiteral("Velkaro™ SDK"), "programVersionLabel", kStaticControlId, this), 0, 0);
    programVersion_ = label(programVersion, "programVersion", 1046, this);
    versions->addWidget(programVersion_, 0, 1);
    versions->addWidget(label(QStringLiteral("Velkaro™ Engine"), "engineVersionLabel", kStaticControlId, this), 1, 0);
    engineVersion_ = label(engineVersion, "engineVersion", 1047, this);
    versions->addWidget(engineVersion_, 1, 1);
    // The empty third column takes all the spare width, so the names and versions stay packed at
    // the left.
    versions->setColumnStretch(2, 1);

    auto* maker = label(QStringLiteral("Tavrin Entertainment"), "makerName", kStaticControlId, this);
    auto* rights = label(QStringLiteral("Motion controllers for every PC game."), "makerLine", kStaticControlId, this);
    const QString address = QStringLiteral(VELKARO_MAKER_URL);
    // The address is escaped before it goes into the markup, so characters such as & or quotes
    // cannot break the link.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(address.toHtmlEscaped()), this);
    setControlIdentity(link, "makerLink", kStaticControlId);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Activations go to the launcher instead of to Qt's own opener. The lambda holds the launcher
    // by reference, so the launcher must outlive the dialog.
    connect(link, &QLabel::linkActivated, this, [&launcher](const QString& url) { launcher.openUrl(QUrl(url)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    setControlIdentity(buttons, "aboutButtons", kStaticControlId);
    setControlIdentity(buttons->button(QDialogButtonBox::Ok), "okButton", 1);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addLayout(versions);
    text->addSpacing(8);
    text->addWidget(maker);
    text->addWidget(rights);
    text->addWidget(link);
    auto* top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(picture, 0, Qt::AlignTop);
    // Stretch 1 gives the text column all the width left beside the picture, which stays aligned
    // to the top.
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 14);
    layout->addLayout(top);
    layout->addWidget(buttons);
}

QString AboutBox::programVersionText() const
{
    return programVersion_->text();
}

QString AboutBox::engineVersionText() const
{
    return engineVersion_->text();
}
