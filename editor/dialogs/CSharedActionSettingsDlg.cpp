/*
 * Builds the shared action settings panel inside the group and grid of its SharedSettingsPanel
 * base: two flags, a Repeat box and six millisecond fields. UpdateControls shows m_settings,
 * ReadControls writes the controls back into it, and UpdateRepeat recomputes the Repeat flag
 * whenever a repeat time is stepped or left. Return, Enter and Escape are kept from leaving the
 * panel.
 */
#include "editor/dialogs/CSharedActionSettingsDlg.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/TimeField.h"
#include "gui/ControlIdentity.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "gui/ToolTips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>

namespace velkaro::editor {
namespace {

// The panel's controls in the common actions topic.
constexpr SharedSettingsPanel::HelpAnchor kActionSettingsAnchors[] = {
    {1194, "#OnOnly"},   {1197, "#OffOnly"},   {1200, "#DelayOn"},   {1203, "#DelayOn"},
    {1206, "#DelayOff"}, {1213, "#DelayOff"},  {1210, "#DisableTime"}, {1212, "#DisableTime"},
    {1214, "#RepeatOn"}, {1218, "#RepeatOn"},  {1219, "#RepeatOff"},  {1221, "#RepeatOff"},
    {1209, "#Repeat"},   {1224, "#AutoOff"},   {1227, "#AutoOff"},
};

}  // namespace

// The anchor table ties control ids to sections of the common actions help topic. Several ids
// share one section.
CSharedActionSettingsDlg::CSharedActionSettingsDlg(EditorServices& services, QWidget* parent)
    : SharedSettingsPanel(services, parent, "actionSettings", "ZVK_File_Actions_Common.htm", kActionSettingsAnchors) {
    QWidget* group = this->group();
    QGridLayout* grid = this->grid();

    const auto check = [&](const char* caption, const char* name, int id, const char* toolTip) {
        auto* box = identify(new QCheckBox(QString::fromLatin1(caption), group), name, id);
        // Repeat passes no tool tip, so this step is skipped for it.
        if (toolTip) setTimedToolTip(box, QString::fromLatin1(toolTip));
        return box;
    };
    const auto time = [&](const char* caption, const char* name, int id, const char* toolTip, int row, int column) {
        RuledNumberBox* field = identify(makeTimeField(group), name, id);
        setTimedToolTip(field, QString::fromLatin1(toolTip));
        // Each time field gets a static label named after it, with the field as its buddy. The
        // pair fills grid columns column and column+1.
        auto* label = identify(new QLabel(QString::fromLatin1(caption), group),
                               (std::string(name) + "Label").c_str(), kStaticControlId);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        return field;
    };

    m_repeat = check("Repeat", "repeat", 1209, nullptr);
    // The user never clicks Repeat; UpdateRepeat sets it from the two repeat times.
    m_repeat->setEnabled(false);
    grid->addWidget(m_repeat, 0, 1);
    m_repeatOn = time("Repeat On", "repeatOn", 1214, "The time in ms to repeat the action on.", 1, 0);
    m_repeatOff = time("Repeat Off", "repeatOff", 1219, "The time in ms to repeat the action off.", 2, 0);
    m_autoOff = time("Auto Off", "autoOff", 1224, "The time in ms to turn off the action.", 3, 0);

    m_onOnly = check("On Only", "onOnly", 1194, "Only fire the action on if checked");
    m_offOnly = check("Off Only", "offOnly", 1197, "Only fire the action off if checked.");
    auto* flags = new QHBoxLayout();
    flags->addWidget(m_onOnly);
    flags->addWidget(m_offOnly);
    flags->addStretch();
    // Row 0 holds Repeat above the left fields and the two flags above the right ones. Rows 1 to 3
    // hold times in columns 0-1 and 3-4.
    grid->addLayout(flags, 0, 4);
    m_delayOn = time("Delay On", "delayOn", 1200, "How long in ms to delay the action on.", 1, 3);
    m_delayOff = time("Delay Off", "delayOff", 1206, "How long in ms to delay the action off.", 2, 3);
    m_disableTime = time("Disable Time", "disableTime", 1210,
                         "The time in ms for this action to be blocked after firing.", 3, 3);
    // Column 2 is an empty gap at least four average characters wide. The field columns 1 and 4
    // take all the spare width.
    grid->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // The Repeat box follows the repeat times when they are left, and also
    // when their arrows step them.
    for (RuledNumberBox* field : {m_repeatOn, m_repeatOff}) {
        connect(field, &RuledNumberBox::stepCommitted, this, &CSharedActionSettingsDlg::UpdateRepeat);
        connect(field, &RuledNumberBox::leaveCommitted, this, &CSharedActionSettingsDlg::UpdateRepeat);
    }
}

void CSharedActionSettingsDlg::UpdateControls() {
    m_onOnly->setChecked(isTrueText(m_settings.onOnly));
    m_offOnly->setChecked(isTrueText(m_settings.offOnly));
    m_repeat->setChecked(isTrueText(m_settings.repeat));
    m_delayOn->setText(shownText(m_settings.delayOn));
    m_delayOff->setText(shownText(m_settings.delayOff));
    m_disableTime->setText(shownText(m_settings.disableTime));
    // This is called before the two repeat times are shown, so they show whatever it leaves in the
    // settings.
    m_settings.fillRepeatTimes();
    m_repeatOn->setText(shownText(m_settings.repeatOnDuration));
    m_repeatOff->setText(shownText(m_settings.repeatOffDuration));
    m_autoOff->setText(shownText(m_settings.autoOff));
}

void CSharedActionSettingsDlg::UpdateRepeat() {
    // Reads both repeat times as they stand in the boxes, passing storedText the stored value as
    // well. It then takes Repeat from repeatOf on the pair and shows it.
    m_settings.repeatOnDuration = storedText(m_repeatOn->text(), m_settings.repeatOnDuration);
    m_settings.repeatOffDuration = storedText(m_repeatOff->text(), m_settings.repeatOffDuration);
    m_settings.repeat = ActionSettings::repeatOf(m_settings.repeatOnDuration, m_settings.repeatOffDuration);
    m_repeat->setChecked(isTrueText(m_settings.repeat));
}

void CSharedActionSettingsDlg::ReadControls() {
    m_settings.onOnly = flagText(m_onOnly->isChecked());
    m_settings.offOnly = flagText(m_offOnly->isChecked());
    // Repeat comes from its box, which UpdateRepeat keeps in step with the repeat times after each
    // step or leave.
    m_settings.repeat = flagText(m_repeat->isChecked());
    m_settings.delayOn = storedText(m_delayOn->text(), m_settings.delayOn);
    m_settings.delayOff = storedText(m_delayOff->text(), m_settings.delayOff);
    m_settings.disableTime = storedText(m_disableTime->text(), m_settings.disableTime);
    m_settings.repeatOnDuration = storedText(m_repeatOn->text(), m_settings.repeatOnDuration);
    m_settings.repeatOffDuration = storedText(m_repeatOff->text(), m_settings.repeatOffDuration);
    m_settings.autoOff = storedText(m_autoOff->text(), m_settings.autoOff);
}

void CSharedActionSettingsDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Accepting the key stops it from reaching the parent. Return and Enter then press no
        // default button, and Escape does not close the dialog from inside this panel.
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace velkaro::editor
