/*
 * Builds the shared settings panel for condition dialogs. A Filter list and two time fields sit in
 * grid columns 0–1, and three check boxes sit in column 3; each control gets the number that the
 * help anchors map to a section of the conditions topic. UpdateControls traces m_settings through
 * the editor context and then shows its texts. ReadControls writes the controls back into
 * m_settings, so the caller sets m_settings before UpdateControls and reads it only after
 * ReadControls. keyPressEvent stops Return and Enter at the panel.
 */
#include "editor/dialogs/CSharedConditionSettingsDlg.h"

#include "editor/dialogs/DialogTexts.h"
#include "editor/dialogs/TimeField.h"
#include "editor/main/EditorContext.h"
#include "gui/ControlIdentity.h"
#include "editor/dialogs/RuledNumberBox.h"
#include "gui/ToolTips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace velkaro::editor {
namespace {

// The panel's controls in the common conditions topic.
constexpr SharedSettingsPanel::HelpAnchor kConditionSettingsAnchors[] = {
    {1118, "#Filter"},        {1186, "#DoubleTapTime"}, {1143, "#DoubleTapTime"}, {1114, "#DoubleTap"},
    {1184, "#Inverted"},      {1185, "#HoldDuration"},  {1150, "#HoldDuration"},  {1189, "#Hidden"},
};

}  // namespace

// The base gets the panel's object name, the help page and the anchor table. The controls built
// below carry the anchored numbers, while the labels share kStaticControlId.
CSharedConditionSettingsDlg::CSharedConditionSettingsDlg(EditorContext& context, QWidget* parent)
    : SharedSettingsPanel(context.services(), parent, "conditionSettings", "ZVK_File_Conditions_Common.htm",
                          kConditionSettingsAnchors),
      m_context(context) {
    QWidget* group = this->group();
    QGridLayout* grid = this->grid();

    // Puts a caption in column 0 and its control in column 1 of the same row. The buddy ties the
    // caption to the control it names.
    const auto label = [&](const char* caption, const char* name, QWidget* buddy, int row) {
        auto* shown = identify(new QLabel(QString::fromLatin1(caption), group), name, kStaticControlId);
        shown->setBuddy(buddy);
        grid->addWidget(shown, row, 0);
        grid->addWidget(buddy, row, 1);
    };
    // Check boxes go in column 3 on rows 0–2, beside the field rows. Column 2 stays empty as a
    // gap.
    const auto check = [&](const char* caption, const char* name, int id, const char* toolTip, int row) {
        auto* box = identify(new QCheckBox(QString::fromLatin1(caption), group), name, id);
        setTimedToolTip(box, QString::fromLatin1(toolTip));
        grid->addWidget(box, row, 3);
        return box;
    };

    m_filter = identify(new QComboBox(group), "filter", 1118);
    // Items are added in kFilterEntries order, so an item's index is what filterEntry returns for
    // that text; UpdateControls depends on this.
    for (const char* entry : kFilterEntries) m_filter->addItem(QString::fromLatin1(entry));
    setTimedToolTip(m_filter, QStringLiteral(
                                  "Allows the condition results to be manipulated. on_rise: On Press, on_fall: On Release"));
    label("Filter", "filterLabel", m_filter, 0);
    m_doubleTapTime = identify(makeTimeField(group), "doubleTapTime", 1186);
    setTimedToolTip(m_doubleTapTime,
                    QStringLiteral("Sets the double time window in ms. A double tap must occur within this window."));
    label("Double Tap Time", "doubleTapTimeLabel", m_doubleTapTime, 1);
    m_holdDuration = identify(makeTimeField(group), "holdDuration", 1185);
    setTimedToolTip(m_holdDuration, QStringLiteral("Sets the required time a condition (typically a button condition) "
                                                   "must be held for the conditon to become true"));
    label("Hold Duration", "holdDurationLabel", m_holdDuration, 2);

    m_hidden = check("Hidden", "hidden", 1189, "Check this checkbox to hide this condition in the layout view.", 0);
    m_inverted = check("Inverted", "inverted", 1184, "The result of this condition check is inverted.", 1);
    m_doubleTap = check("Double Tap", "doubleTap", 1114, "Deprecated. Use filter type instead.", 2);
    // The empty column 2 is at least six average characters wide, as a gap between the fields and
    // the check boxes. Columns 1 and 3 share any extra width equally.
    grid->setColumnMinimumWidth(2, fontMetrics().averageCharWidth() * 6);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

// Traces come before the controls change, so the log shows the texts as they were handed in.
void CSharedConditionSettingsDlg::UpdateControls() {
    m_context.appendTrace("CSharedConditionSettingsDlg::UpdateControls()");
    for (const std::string& line : m_settings.traceLines()) m_context.appendTrace(line);
    m_hidden->setChecked(isTrueText(m_settings.hidden));
    // A filter text not in the list, such as "ON_RISE" (compared exactly), shows as entry 0,
    // "normal".
    m_filter->setCurrentIndex(filterEntry(m_settings.filter));
    m_doubleTap->setChecked(isTrueText(m_settings.doubleTap));
    m_doubleTapTime->setText(shownText(m_settings.doubleTapTime));
    m_holdDuration->setText(shownText(m_settings.holdDuration));
    m_inverted->setChecked(isTrueText(m_settings.inverted));
}

void CSharedConditionSettingsDlg::ReadControls() {
    m_settings.hidden = flagText(m_hidden->isChecked());
    // Entries are already lower case, so this stores the shown entry as is. A filter that was
    // unknown and shown as "normal" is therefore stored back as "normal" after OK.
    m_settings.filter = m_filter->currentText().toLower().toStdString();
    m_settings.doubleTap = flagText(m_doubleTap->isChecked());
    m_settings.doubleTapTime = storedText(m_doubleTapTime->text(), m_settings.doubleTapTime);
    m_settings.holdDuration = storedText(m_holdDuration->text(), m_settings.holdDuration);
    m_settings.inverted = flagText(m_inverted->isChecked());
}

// Return and Enter are accepted here, so they stop at the panel instead of reaching the dialog.
// Every other key, Escape included, goes to QWidget's handler, which ignores it so that the parent
// dialog receives it.
void CSharedConditionSettingsDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace velkaro::editor
