/*
 * Builds the box and its caption, gives both their names and control numbers, sets the tool tip
 * and minimum width, and places them in columns 0 and 1 of the given grid row.
 */
#include "runtime/app/FilterValueRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/ControlIdentity.h"
#include "gui/ToolTips.h"

FilterValueBox* addFilterValueRow(QGridLayout* grid, int row, const FilterValueRow& names,
                                  FilterValueBox::StepRule rule)
{
    QWidget* group = grid->parentWidget();
    // The group is the parent, so the group owns the box. Both the spin box and its line edit get
    // names and tool tips, so hovering over the text area also shows the tip.
    auto* box = identify(new FilterValueBox(std::move(rule), group), names.spinName, names.spinId);
    setControlIdentity(box->lineEdit(), names.editName, names.editId);
    setTimedToolTip(box, QString::fromLatin1(names.toolTip));
    setTimedToolTip(box->lineEdit(), QString::fromLatin1(names.toolTip));
    // Room for "0000.000" next to the arrows.
    box->setMinimumWidth(group->window()->fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 40);
    auto* label = new QLabel(QString::fromLatin1(names.caption), group);
    label->setObjectName(QString::fromLatin1(names.editName) + QStringLiteral("Label"));
    label->setProperty(kControlIdProperty, kStaticControlId);
    // As the label's buddy, the box takes the focus when the label's shortcut is used.
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    return box;
}
