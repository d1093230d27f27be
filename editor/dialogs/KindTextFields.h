// The rows of the generic forms: one labelled text box per own text of a
// kind, named as the configuration file names it. Texts are shown and taken
// back unchanged (a box the user did not touch keeps its bytes).
#pragma once

#include <string>
#include <utility>
#include <vector>

class QFormLayout;
class QLineEdit;

namespace velkaro::editor {

class KindTextFields {
public:
    using Texts = std::vector<std::pair<std::string, std::string>>;

    // Adds a row per text to the layout; box i is named "text_NAME" and has
    // the control number firstId + i.
    KindTextFields(QFormLayout* layout, const Texts& texts, int firstId);

    // The texts as the boxes hold them.
    Texts texts() const;

private:
    Texts m_shown;
    std::vector<QLineEdit*> m_boxes;
};

}  // namespace velkaro::editor
