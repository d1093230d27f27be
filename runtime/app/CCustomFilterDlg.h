// "Custom Filter Settings": the four values of the device's position filter
// (near range and far range in millimetres, 0 to 1600; near and far filter
// values, 0 to 1). The dialog edits four value texts that its owner sets
// before showing it and reads afterwards: OK checks the four boxes and copies
// them into the texts, Cancel (or the close box) leaves the texts as they
// were, Defaults sets the texts at once (so a later Cancel keeps them). Enter
// and Escape do nothing here. Every showing starts from the value texts.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "runtime/app/FilterNumberRules.h"

class FilterValueBox;
struct FilterValues;

class CCustomFilterDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCustomFilterDlg(QWidget* parent = nullptr);

    // The ranges as a stream writes them (six significant digits: 350), the
    // values with three decimals.
    void SetFilterValues(const FilterValues& values);
    // Each value text read as the C conversion reads it.
    FilterValues GetFilterValues() const;

    // The value texts, in the order near range, near value, far range, far
    // value.
    std::array<std::string, 4> valueTexts{"350", "0.5", "1066", "0.9"};

    FilterValueBox* box(int index) const { return boxes_[static_cast<size_t>(index)]; }

    // OK and Defaults, as their buttons run them.
    void OnOK();
    void OnDefaults();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnInitDialog();
    void checkBox(int index);

    std::array<FilterValueBox*, 4> boxes_{};
    bool initialised_ = false;
};
