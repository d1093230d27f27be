#include "runtime/app/CDynamicFilterDlg.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/ControlIdentity.h"
#include "gui/SettingsStore.h"
#include "gui/ToolTips.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/NumberText.h"
#include "runtime/app/FilterNumberRules.h"
#include "runtime/app/FilterValueBox.h"
#include "runtime/app/SettingsValues.h"

namespace {

struct BoxField {
    const char* caption;
    const char* editName;
    int editId;
    const char* spinName;
    int spinId;
    const char* key;
    float maximum;
    float step;
    const char* defaultText;
    const char* toolTip;
};
const BoxField kBoxes[] = {
    {"Rate", "rateEdit", 1017, "rateSpin", 1079, "dynamic_filter_radians_per_second", filterrules::kMaxRate,
     filterrules::kRateStep, "4.000",
     "The controllers required rotational velocity in radians per second to reach the minimum filter value."},
    {"Max Filter", "maxFilterEdit", 1018, "maxFilterSpin", 1080, "dynamic_filter_max", 1.0f,
     filterrules::kFilterValueStep, "0.980",
     "The maximum filter level applied when the controller has no rotational velocity"},
    {"Min Filter", "minFilterEdit", 1019, "minFilterSpin", 1081, "dynamic_filter_min", 1.0f,
     filterrules::kFilterValueStep, "0.500",
     "The minimum filter level applied when the controller rotational velocity reaches the Rate value."},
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
        const BoxField& field = kBoxes[i];
        const float maximum = field.maximum;
        const float step = field.step;
        auto* box = identify(new FilterValueBox(
                                 [maximum, step](const std::string& text, int steps) {
                                     return filterrules::steppedValueText(text, steps, step, maximum);
                                 },
                                 group),
                             field.spinName, field.spinId);
        setControlIdentity(box->lineEdit(), field.editName, field.editId);
        setTimedToolTip(box, QString::fromLatin1(field.toolTip));
        setTimedToolTip(box->lineEdit(), QString::fromLatin1(field.toolTip));
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000.000")) + 40);
        const float stored = settings::readReal(settings_, settings::kPreferences, field.key).value_or(0.0f);
        box->setText(QString::fromStdString(tavrinUtils::formatFixed(stored, 3)));
        connect(box, &FilterValueBox::focusLeft, this, [this, i]() { checkBox(i); });
        auto* label = new QLabel(QString::fromLatin1(field.caption), group);
        label->setObjectName(QString::fromLatin1(field.editName) + QStringLiteral("Label"));
        label->setProperty(kControlIdProperty, kStaticControlId);
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        boxes_[static_cast<size_t>(i)] = box;
    }

    auto* defaults = identify(new QPushButton(QStringLiteral("Defaults"), this), "defaultsButton", 1078);
    defaults->setAutoDefault(false);
    auto* ok = identify(new QPushButton(QStringLiteral("OK"), this), "okButton", 1);
    ok->setDefault(true);
    auto* cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton", 2);
    cancel->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &CDynamicFilterDlg::OnDefaults);
    connect(ok, &QPushButton::clicked, this, &CDynamicFilterDlg::OnOK);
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

void CDynamicFilterDlg::checkBox(int index)
{
    FilterValueBox* box = boxes_[static_cast<size_t>(index)];
    box->setText(
        QString::fromStdString(filterrules::checkedDynamicFilterText(box->numberText(), kBoxes[index].maximum)));
}

void CDynamicFilterDlg::OnOK()
{
    // The box that still has the focus is checked too: only clean numbers are
    // stored.
    for (int i = 0; i < 3; ++i) {
        checkBox(i);
        settings_.setText(settings::kPreferences, kBoxes[i].key, boxes_[static_cast<size_t>(i)]->text());
    }
    const auto stored = [this](int i) {
        return settings::readReal(settings_, settings::kPreferences, kBoxes[i].key).value_or(0.0f);
    };
    tavrinSetDynamicFilterVal(stored(0), stored(1), stored(2));
    accept();
}

void CDynamicFilterDlg::OnDefaults()
{
    for (int i = 0; i < 3; ++i)
        boxes_[static_cast<size_t>(i)]->setText(QString::fromLatin1(kBoxes[i].defaultText));
}
