// "Auto Populate Grid": the spacing, in pixels, of the lattice that lays out
// every click grid marker from the first one. It is modeless: each spacing
// the user types (and leaves) or steps with the arrows is applied to the
// grid at once; OK and Cancel only close it, and the lattice stays.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

namespace velkaro::editor {

class RuledNumberBox;

class CGUIGridAutoPopulate : public QDialog {
    Q_OBJECT

public:
    // `apply` lays out the markers with the horizontal and vertical spacing.
    CGUIGridAutoPopulate(QWidget* editor, std::function<void(int horizontal, int vertical)> apply);
    ~CGUIGridAutoPopulate() override;

    // Shows both spacings, as whole numbers.
    void SetSpacing(float horizontal, float vertical);

    std::string horizontal = "50";
    std::string vertical = "50";

private:
    void applySpacing();

    std::function<void(int, int)> m_apply;
    RuledNumberBox* m_horizontal;
    RuledNumberBox* m_vertical;
};

}  // namespace velkaro::editor
