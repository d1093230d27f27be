// The main window's help: F1 by the control that has the focus, the help
// contents, and the About box.
#include "editor/main/CVelkaroEditorDlgg.h"

#include "editor/main/CAboutDlg.h"
#include "editor/main/EditorServices.h"
#include "editor/main/MainHelpTopics.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"

#include <QApplication>

namespace velkaro::editor {

void CVelkaroEditorDlgg::OnHelpInfo() {
    // Pages have no help of their own: their controls' topics are answered
    // here, by control number.
    std::string topic;
    int controlId = kStaticControlId;
    QWidget* focus = QApplication::focusWidget();
    if (focus && isAncestorOf(focus) && findControlId(focus, controlId)) topic = mainHelpTopic(controlId);
    if (topic.empty()) {
        m_services.help().showContents();
    } else {
        m_services.help().showTopic(QString::fromStdString(topic));
    }
}

void CVelkaroEditorDlgg::OnHelpContents() { m_services.help().showContents(); }

void CVelkaroEditorDlgg::OnAppAbout() {
    CAboutDlg about(this);
    about.exec();
}

}  // namespace velkaro::editor
