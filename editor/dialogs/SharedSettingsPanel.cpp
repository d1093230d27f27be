/*
 * Lays the panel out as a margin-free frame around the "Advanced Settings" group, whose grid the
 * subclass fills. F1 is answered by looking the control up in the anchor table. The span only
 * views that table, so the table must outlive the panel.
 */
#include "editor/dialogs/SharedSettingsPanel.h"

#include "editor/main/EditorServices.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace velkaro::editor {

SharedSettingsPanel::SharedSettingsPanel(EditorServices& services, QWidget* parent, const char* objectName,
                                         const char* helpTopic, std::span<const HelpAnchor> anchors)
    : QWidget(parent),
      m_services(services),
      m_helpTopic(QString::fromLatin1(helpTopic)),
      m_anchors(anchors),
      m_group(identify(new QGroupBox(QStringLiteral("Advanced Settings"), this), "advancedSettings",
                       kStaticControlId)),
      m_grid(new QGridLayout(m_group)) {
    setObjectName(QString::fromLatin1(objectName));
    auto* frame = new QVBoxLayout(this);
    frame->addWidget(m_group);
    // Zero margins keep the group flush with the dialog's own layout.
    frame->setContentsMargins(0, 0, 0, 0);
}

bool SharedSettingsPanel::OnHelpInfo(int controlId) {
    for (const HelpAnchor& entry : m_anchors) {
        // The first matching entry wins; its anchor is appended to the topic as it stands, with no
        // separator added.
        if (entry.control != controlId) continue;
        m_services.help().showTopic(m_helpTopic + QString::fromLatin1(entry.anchor));
        return true;
    }
    return false;
}

}  // namespace velkaro::editor
