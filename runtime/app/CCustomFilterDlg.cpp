/*
 * Edits the four custom position-filter values through four number boxes, each with step arrows,
 * built from one table. Each row's kind, range or value, picks both the rule its arrows use and
 * the check its text gets. The four value texts are the dialog's model. Each programmatic showing
 * copies them into the boxes. Entering any box checks the other three, OK checks all four and
 * copies them back, and Defaults writes the texts and the boxes together.
 */
#include "runtime/app/CCustomFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>
#include <cmath>

#include "gui/ControlIdentity.h"
#include "platform/tavrin_utils/NumberText.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/DefaultsOkCancel.h"
#include "runtime/app/FilterValueRow.h"
#include "runtime/app/SettingsValues.h"

using filterrules::FilterBox;

namespace {

// Pairs a row's labels, control identities and tool tip with its kind of number, which selects
// both its step rule and its check.
struct CustomFilterBox {
    FilterValueRow row;
    FilterBox kind;
};
// The order must match valueTexts and boxes_: near range, near value, far range, far value. The
// constructor, OnOK and OnDefaults all index the three in step.
const CustomFilterBox kCustomFilterBoxes[] = {
    {{"Near Range", "nearRangeEdit", 1017, "nearRangeSpin", 1079,
      "Sets the near range of the filter in millimeters (0-1600)"},
     FilterBox::Range},
    {{"Near Filter", "nearFilterEdit", 1018, "nearFilterSpin", 1080,
      "Sets the filter percentage for the near range (0-1)"},
     FilterBox::Value},
    {{"Far Range", "farRangeEdit", 1019, "farRangeSpin", 1081,
      "Sets the far range of the filter in millimeters (0-1600)"},
     FilterBox::Range},
    {{"Far Filter", "farFilterEdit", 1020, "farFilterSpin", 1082,
      "Sets the filter percentage for the far range (0-1)"},
     FilterBox::Value},
};

// The stored text is reread as a number and written with three decimals. A text that reads as
// infinite or not-a-number is shown as zero instead.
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
    // The count of four must match both kCustomFilterBoxes and boxes_.
    for (int i = 0; i < 4; ++i) {
        const CustomFilterBox& field = kCustomFilterBoxes[i];
        FilterValueBox::StepRule rule;
        if (field.kind == FilterBox::Range) {
            // Range boxes step through steppedRangeText. Value boxes step by kFilterValueStep with
            // 1.0 as the largest value.
            rule = [](const std::string& text, int steps) { return filterrules::steppedRangeText(text, steps); };
        } else {
            rule = [](const std::string& text, int steps) {
                return filterrules::steppedValueText(text, steps, filterrules::kFilterValueStep, 1.0f);
            };
        }
        FilterValueBox* box = addFilterValueRow(grid, i, field.row, std::move(rule));
        // Each connection captures its own index, so entering box i checks every other box whether
        // or not it was edited. While initialised_ is false, before and during OnInitDialog, focus
        // changes check nothing.
        connect(box, &FilterValueBox::focusEntered, this, [this, i]() {
            if (!initialised_)
                return;
            for (int other = 0; other < 4; ++other) {
                if (other != i)
                    checkBox(other);
            }
        });
        boxes_[static_cast<size_t>(i)] = box;
    }

    // Enter presses no button here. keyPressEvent takes Enter and Escape away from QDialog.
    const DefaultsOkCancel buttons =
        layOutWithDefaultsOkCancel(this, group, 1078, DefaultsOkCancel::Enter::PressesNothing);
    connect(buttons.defaults, &QPushButton::clicked, this, &CCustomFilterDlg::OnDefaults);
    connect(buttons.ok, &QPushButton::clicked, this, &CCustomFilterDlg::OnOK);
}

void CCustomFilterDlg::SetFilterValues(const FilterValues& values)
{
    // This only replaces the texts. The boxes show them at the next programmatic showing.
    valueTexts = {settings::generalText(values.nearRange).toStdString(), tavrinUtils::formatFixed(values.nearValue, 3),
                  settings::generalText(values.farRange).toStdString(), tavrinUtils::formatFixed(values.farValue, 3)};
}

FilterValues CCustomFilterDlg::GetFilterValues() const
{
    // The texts are read without any range check, so whatever the texts hold is returned as read.
    return {tavrinUtils::textToFloat(valueTexts[0]), tavrinUtils::textToFloat(valueTexts[1]),
            tavrinUtils::textToFloat(valueTexts[2]), tavrinUtils::textToFloat(valueTexts[3])};
}

void CCustomFilterDlg::showEvent(QShowEvent* event)
{
    // Spontaneous show events, such as a restore from minimised, are skipped, so they do not throw
    // away what the user typed. show() and exec() do refill the boxes.
    if (!event->spontaneous())
        OnInitDialog();
    QDialog::showEvent(event);
}

void CCustomFilterDlg::OnInitDialog()
{
    // Keeps the focus handlers from checking boxes while they are only partly filled.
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
    box->setText(QString::fromStdString(filterrules::checkedCustomFilterText(box->numberText(), kCustomFilterBoxes[index].kind)));
}

void CCustomFilterDlg::OnOK()
{
    // Each box is checked before its number is copied, so valueTexts only ever receive checked
    // texts.
    for (int i = 0; i < 4; ++i) {
        checkBox(i);
        valueTexts[static_cast<size_t>(i)] = boxes_[static_cast<size_t>(i)]->numberText();
    }
    accept();
}

void CCustomFilterDlg::OnDefaults()
{
    // These defaults differ from the initial valueTexts (350, 0.5, 1066, 0.9). Because the texts
    // change at once, a later Cancel keeps them.
    valueTexts = {"500", "0.850", "1600", "0.950"};
    for (int i = 0; i < 4; ++i)
        boxes_[static_cast<size_t>(i)]->setText(QString::fromStdString(valueTexts[static_cast<size_t>(i)]));
}

void CCustomFilterDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter and Escape stop here when taken; every other key reaches QDialog.
    if (!takeEnterAndEscape(event))
        QDialog::keyPressEvent(event);
}
