/*
 * Edits the three dynamic-filter values in three number boxes built from one table. Each box reads
 * its settings key once, at construction, and shows it with three decimals. A box's own maximum
 * caps both its arrows and the check it gets when it loses the focus. OK checks all three boxes,
 * writes their texts to the settings, then reads those settings back as numbers and hands them to
 * the device.
 */
#include "runtime/app/CDynamicFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include "gui/ControlIdentity.h"
#include "gui/SettingsStore.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/NumberText.h"
#include "runtime/app/DefaultsOkCancel.h"
#include "runtime/app/FilterNumberRules.h"
#include "runtime/app/FilterValueRow.h"
#include "runtime/app/SettingsValues.h"

namespace {

// The maximum serves both the step rule and the check. The default text is what Defaults puts in
// the box.
struct DynamicFilterBox {
    FilterValueRow row;
    const char* key;
    float maximum;
    float step;
    const char* defaultText;
};
// The default texts are the settings' fallbacks "4.0", "0.98" and "0.5", written with three
// decimals.
const DynamicFilterBox kDynamicFilterBoxes[] = {
    {{"Rate", "rateEdit", 1017, "rateSpin", 1079,
      "The controllers required rotational velocity in radians per second to reach the minimum filter value."},
     "dynamic_filter_radians_per_second", filterrules::kMaxRate, filterrules::kRateStep, "4.000"},
    {{"Max Filter", "maxFilterEdit", 1018, "maxFilterSpin", 1080,
      "The maximum filter level applied when the controller has no rotational velocity"},
     "dynamic_filter_max", 1.0f, filterrules::kFilterValueStep, "0.980"},
    {{"Min Filter", "minFilterEdit", 1019, "minFilterSpin", 1081,
      "The minimum filter level applied when the controller rotational velocity reaches the Rate value."},
     "dynamic_filter_min", 1.0f, filterrules::kFilterValueStep, "0.500"},
};

}  // namespace

CDynamicFilterDlg::CDynamicFilterDlg(SettingsStore& settings, QWidget* parent) : QDialog(parent), settings_(settings)
{
    setControlIdentity(this, "dynamicFilterDialog", 151);
    setWindowTitle(QStringLiteral("Dynamic Filter Settings"));

    auto* group = identify(new QGroupBox(QStringLiteral("Filter Values"), this), "filterValuesGroup", kStaticControlId);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(12);
    for (int i = 0; i < 3; ++i) {
        const DynamicFilterBox& field = kDynamicFilterBoxes[i];
        // Copied into locals so the step lambda captures them by value and does not depend on the
        // table entry after the loop.
        const float maximum = field.maximum;
        const float step = field.step;
        FilterValueBox* box =
            addFilterValueRow(grid, i, field.row, [maximum, step](const std::string& text, int steps) {
                return filterrules::steppedValueText(text, steps, step, maximum);
            });
        // A missing or unreadable setting shows as 0.000. The boxes are not refilled later, so a
        // reused dialog object keeps what was last typed.
        const float stored = settings::readReal(settings_, settings::kPreferences, field.key).value_or(0.0f);
        box->setText(QString::fromStdString(tavrinUtils::formatFixed(stored, 3)));
        // Each box checks only itself when it loses the focus.
        connect(box, &FilterValueBox::focusLeft, this, [this, i]() { checkBox(i); });
        boxes_[static_cast<size_t>(i)] = box;
    }

    // Unlike the custom filter dialog, Enter presses OK here.
    const DefaultsOkCancel buttons = layOutWithDefaultsOkCancel(this, group, 1078, DefaultsOkCancel::Enter::PressesOk);
    connect(buttons.defaults, &QPushButton::clicked, this, &CDynamicFilterDlg::OnDefaults);
    connect(buttons.ok, &QPushButton::clicked, this, &CDynamicFilterDlg::OnOK);
}

CDynamicFilterDlg::~CDynamicFilterDlg()
{
    // QDialog's destructor hides the window, which takes the focus out of a
    // box after this dialog's own part is gone: the boxes stop reporting to
    // it first.
    for (FilterValueBox* box : boxes_)
        box->disconnect(this);
}

void CDynamicFilterDlg::checkBox(int index)
{
    FilterValueBox* box = boxes_[static_cast<size_t>(index)];
    box->setText(
        QString::fromStdString(filterrules::checkedDynamicFilterText(box->numberText(), kDynamicFilterBoxes[index].maximum)));
}

void CDynamicFilterDlg::OnOK()
{
    // The box that still has the focus is checked too: only clean numbers are
    // stored.
    for (int i = 0; i < 3; ++i) {
        checkBox(i);
        // The text written is the box's text after its check, so the setting holds the checked
        // number text.
        settings_.setText(settings::kPreferences, kDynamicFilterBoxes[i].key, boxes_[static_cast<size_t>(i)]->text());
    }
    // The device gets the values as they read back from the settings, not the box texts
    // themselves.
    const auto stored = [this](int i) {
        return settings::readReal(settings_, settings::kPreferences, kDynamicFilterBoxes[i].key).value_or(0.0f);
    };
    // The argument order is rate, maximum and then minimum, the same as the table order.
    tavrinSetDynamicFilterVal(stored(0), stored(1), stored(2));
    accept();
}

void CDynamicFilterDlg::OnDefaults()
{
    // Only the boxes change. The settings and the device stay as they were until OK.
    for (int i = 0; i < 3; ++i)
        boxes_[static_cast<size_t>(i)]->setText(QString::fromLatin1(kDynamicFilterBoxes[i].defaultText));
}
