// The ten action dialogs without settings of their own: each shows only the
// "Advanced Settings" panel with OK and Cancel, under its own title and help
// topic, and Enter presses OK.
#pragma once

#include "editor/dialogs/CUIAction.h"

namespace velkaro::editor {

class PlainActionDialog : public CUIAction {
    Q_OBJECT

public:
    // Nothing of its own to carry (the factory's interface).
    void readFrom(const CZVKAction&) {}
    void writeTo(CZVKAction&) const {}

protected:
    PlainActionDialog(EditorContext& context, QWidget* parent, const QString& title, const QString& helpTopic);
};

class CGUIActionCenterMouse : public PlainActionDialog {
public:
    CGUIActionCenterMouse(EditorContext& context, QWidget* parent);
};

class CGUIActionCenterAndEnableMouse : public PlainActionDialog {
public:
    CGUIActionCenterAndEnableMouse(EditorContext& context, QWidget* parent);
};

class CGUIActionPrintMousePos : public PlainActionDialog {
public:
    CGUIActionPrintMousePos(EditorContext& context, QWidget* parent);
};

class CGUIActionFreelookBlend : public PlainActionDialog {
public:
    CGUIActionFreelookBlend(EditorContext& context, QWidget* parent);
};

class CGUIActionDisableMouselook : public PlainActionDialog {
public:
    CGUIActionDisableMouselook(EditorContext& context, QWidget* parent);
};

class CGUIActionDisableFreelook : public PlainActionDialog {
public:
    CGUIActionDisableFreelook(EditorContext& context, QWidget* parent);
};

class CGUIActionCalibrateRelativeCursor : public PlainActionDialog {
public:
    CGUIActionCalibrateRelativeCursor(EditorContext& context, QWidget* parent);
};

class CGUIActionShowOSK : public PlainActionDialog {
public:
    CGUIActionShowOSK(EditorContext& context, QWidget* parent);
};

class CGUIActionDisableActiveGame : public PlainActionDialog {
public:
    CGUIActionDisableActiveGame(EditorContext& context, QWidget* parent);
};

class CGUIActionSyncRelativeCursor : public PlainActionDialog {
public:
    CGUIActionSyncRelativeCursor(EditorContext& context, QWidget* parent);
};

}  // namespace velkaro::editor
