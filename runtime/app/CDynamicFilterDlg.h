// "Dynamic Filter Settings": the three values of the device's filter that
// grows weaker the faster the controller turns: the rate (radians per second,
// 0 to 50) at which the minimum filter value is reached, and the maximum and
// minimum filter values (0 to 1). The values live in the settings
// (dynamic_filter_radians_per_second, dynamic_filter_max, dynamic_filter_min);
// a box is checked when it loses the focus, OK checks all three, writes them
// and hands them to the device, Cancel changes nothing. Defaults only fills
// the boxes. Enter is OK and Escape Cancel.
#pragma once

#include <QDialog>
#include <array>

class FilterValueBox;
class SettingsStore;

class CDynamicFilterDlg : public QDialog {
    Q_OBJECT

public:
    CDynamicFilterDlg(SettingsStore& settings, QWidget* parent = nullptr);
    ~CDynamicFilterDlg() override;

    FilterValueBox* box(int index) const { return boxes_[static_cast<size_t>(index)]; }

    void OnOK();
    void OnDefaults();

private:
    void checkBox(int index);

    SettingsStore& settings_;
    std::array<FilterValueBox*, 3> boxes_{};
};
