#include "runtime/app/CCustomFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cmath>

#include "gui/ControlIdentity.h"
#include "gui/ToolTips.h"
#include "platform/tavrin_utils/NumberText.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/FilterValueBox.h"
#include "runtime/app/SettingsValues.h"

using filterrules::FilterBox;

namespace {

struct BoxField {
    const char* caption;
    const char* editName;
    int editId;
    const char* spinName;
    int spinId;
    FilterBox kind;
    const char* toolTip;
};
const BoxField kBoxes[] = {
    {"Near Range", "nearRangeEdit", 1017, "nearRangeSpin", 1079, FilterBox::Range,
     "Sets the near range of the filter in millimeters (0-1600)"},
    {"Near Filter", "nearFilterEdit", 1018, "nearFilterSpin", 1080, FilterBox::Value,
     "Sets the filter percentage for the near range (0-1)"},
    {"Far Range", "farRangeEdit", 1019, "farRangeSpin", 1081, FilterBox::Range,
     "Sets the far range of the filter in millimeters (0-1600)"},
    {"Far Filter", "farFilterEdit", 1020, "farFilterSpin", 1082, FilterBox::Value,
     "Sets the filter percentage for the far range (0-1)"},
};

std::string threeDecimals(const std::string& text)
{
    const float value = tavrinUtils::textToFloat(text);
    return tavrinUtils::formatFixed(std::isfinite(value) ? value : 0.0f, 3);
}

}  // namespace

CCustomFilterDlg::CCustomFilterDlg(QWidget* parent) : QDialog(parent)
{
    setControlIdentity(this, "customFilterDialog", 148);
    setWindowTitle(QStringLiteral("Custom Filter Settings"));

    auto* group = identify(new QGroupBox(QStringLiteral("Filter Values"), this), "filterValuesGroup", kStaticControlId);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    for (int i = 0; i < 4; ++i) {
        const BoxField& field = kBoxes[i];
        FilterValueBox::StepRule rule;
        if (field.kind == FilterBox::Range) {
            rule = [](const std::string& text, int steps) { return filterrules::steppedRangeText(text, steps); };
        } else {
            rule = [](const std::string& text, int steps) {
                return filterrules::steppedValueText(text, steps, filterrules::kFilterValueStep, 1.0f);
            };
        }
        auto* box = identify(new FilterValueBox(std::move(rule), group), field.spinName, field.spinId);
        setControlIdentity(box->lineEdit(), field.editName, field.editId);
        setTimedToolTip(box, QString::fromLatin1(field.toolTip));
        setTimedToolTip(box->lineEdit(), QString::fromLatin1(field.toolTip));
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 40);
        connect(box, &FilterValueBox::focusEntered, this, [this, i]() {
            if (!initialised_)
                return;
            for (int other = 0; other < 4; ++other) {
                if (other != i)
                    checkBox(other);
            }
        });
        auto* label = new QLabel(QString::fromLatin1(field.caption), group);
        label->setObjectName(QString::fromLatin1(field.editName) + QStringLiteral("Label"));
        label->setProperty(kControlIdProperty, kStaticControlId);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes_[static_cast<size_t>(i)] = box;
    }

    auto* defaults = identify(new QPushButton(QStringLiteral("Defaults"), this), "defaultsButton", 1078);
    auto* ok = identify(new QPushButton(QStringLiteral("OK"), this), "okButton", 1);
    auto* cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton", 2);
    // Enter presses no button here.
    for (QPushButton* button : {defaults, ok, cancel})
        button->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &CCustomFilterDlg::OnDefaults);
    connect(ok, &QPushButton::clicked, this, &CCustomFilterDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

void CCustomFilterDlg::SetFilterValues(const FilterValues& values)
{
    valueTexts = {settings::generalText(values.nearRange).toStdString(), tavrinUtils::formatFixed(values.nearValue, 3),
                  settings::generalText(values.farRange).toStdString(), tavrinUtils::formatFixed(values.farValue, 3)};
}

FilterValues CCustomFilterDlg::GetFilterValues() const
{
    return {tavrinUtils::textToFloat(valueTexts[0]), tavrinUtils::textToFloat(valueTexts[1]),
            tavrinUtils::textToFloat(valueTexts[2]), tavrinUtils::textToFloat(valueTexts[3])};
}

void CCustomFilterDlg::showEvent(QShowEvent* event)
{
    if (!event->spontaneous())
        OnInitDialog();
    QDialog::showEvent(event);
}

void CCustomFilterDlg::OnInitDialog()
{
    initialised_ = false;
    // The near range shows its text; the far range shows the whole number its
    // arrows start from.
    boxes_[0]->setText(QString::fromStdString(valueTexts[0]));
    boxes_[1]->setText(QString::fromStdString(threeDecimals(valueTexts[1])));
    boxes_[2]->setText(QString::fromStdString(filterrules::steppedRangeText(valueTexts[2], 0)));
    boxes_[3]->setText(QString::fromStdString(threeDecimals(valueTexts[3])));
    initialised_ = true;
}

void CCustomFilterDlg::checkBox(int index)
{
    FilterValueBox* box = boxes_[static_cast<size_t>(index)];
    box->setText(QString::fromStdString(filterrules::checkedCustomFilterText(box->numberText(), kBoxes[index].kind)));
}

void CCustomFilterDlg::OnOK()
{
    for (int i = 0; i < 4; ++i) {
        checkBox(i);
        valueTexts[static_cast<size_t>(i)] = boxes_[static_cast<size_t>(i)]->numberText();
    }
    accept();
}

void CCustomFilterDlg::OnDefaults()
{
    valueTexts = {"500", "0.850", "1600", "0.950"};
    for (int i = 0; i < 4; ++i)
        boxes_[static_cast<size_t>(i)]->setText(QString::fromStdString(valueTexts[static_cast<size_t>(i)]));
}

void CCustomFilterDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
