/*
 * Makes a push button that shows the style's standard picture only when the style puts icons on
 * dialog buttons.
 */
#include "editor/dialogs/DialogButtons.h"

#include <QPushButton>

namespace velkaro::editor {

QPushButton* makeDialogButton(const QString& caption, QStyle::StandardPixmap picture, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    if (parent->style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons, nullptr, parent)) {
        button->setIcon(parent->style()->standardIcon(picture, nullptr, parent));
    }
    // With auto-default off, focusing the button does not make it the default, so Enter presses
    // only a button that the dialog itself makes default.
    button->setAutoDefault(false);
    return button;
}

}  // namespace velkaro::editor
