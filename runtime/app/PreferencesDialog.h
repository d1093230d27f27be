// The preferences dialog "Velkaro™ 2": the sensitivity sliders of every
// pointer mode, gesture sensitivity, pitch offset (with Calibrate) and LED
// brightness, the preferred mode, debug mode and filter level, the base
// offset of the controllers, and the check boxes. It edits the preferences
// record (CAdvancedSettings), which it reads from the settings again when it
// opens.
//
// While it is open, slider moves, Left Handed, Invert Joystick Pitch, the
// filter level and Dynamic Filter reach the engine and the device at once;
// only OK copies the controls into the record. Defaults resets the record
// itself (kept even after Cancel), and a release of the LED slider stores the
// brightness at once. The caller saves the record after the dialog, which
// also applies it again (so a Cancel undoes the live changes).
// Ctrl+click on Dynamic Filter opens the dynamic filter's settings instead of
// switching it; choosing the level Custom opens the custom filter's values.
// Enter and Escape do nothing; F1 opens the help's contents.
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "runtime/app/LivePreferences.h"

class CAdvancedSettings;
class CCustomFilterDlg;
class HelpService;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSlider;
class SettingsStore;
class VelkaroEngine;
struct FilterValues;

class PreferencesDialog : public QDialog {
    Q_OBJECT

public:
    struct Services {
        SettingsStore& settings;
        HelpService& help;
    };

    PreferencesDialog(CAdvancedSettings& record, VelkaroEngine& engine, Services services, QWidget* parent = nullptr);
    ~PreferencesDialog() override;

    // The custom filter's dialog, made when this one opens.
    CCustomFilterDlg* customFilterDialog() const { return customFilter_.get(); }

    void OnOK();
    void OnDefaults();
    void OnCalibrate();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildModeColumn();
    QWidget* buildDeviceColumn();
    QWidget* buildChoicesColumn();
    QSlider* addSlider(const char* name, int id, int minimum, int maximum, int tickInterval, const char* toolTip);
    // A sensitivity slider of kScaleSliders.
    QSlider* addScaleSlider(size_t index);
    QCheckBox* addCheck(const char* text, const char* name, int id, const char* toolTip);

    void OnInitDialog();
    // The controls show the record.
    void showRecord();
    SliderPositions sliderPositions() const;
    void onSliderMoved();
    void onLedChanged();
    void onFilterChosen(int level);
    void onDynamicFilterClicked(bool checked);
    // The four filter values of a level as the dialog holds them: Custom
    // gives the custom filter dialog's values.
    FilterValues filterValuesShown(int level) const;

    CAdvancedSettings& record_;
    VelkaroEngine& engine_;
    Services services_;
    std::unique_ptr<CCustomFilterDlg> customFilter_;
    bool initialised_ = false;

    std::array<QSlider*, 11> scaleSliders_{};
    QSlider* pitchSlider_ = nullptr;
    QSlider* ledSlider_ = nullptr;
    QCheckBox* invertPitch_ = nullptr;
    QCheckBox* leftHanded_ = nullptr;
    QCheckBox* checkForUpdates_ = nullptr;
    QCheckBox* minimizeToTray_ = nullptr;
    QCheckBox* dynamicFilter_ = nullptr;
    QCheckBox* suppressNoOmbrel_ = nullptr;
    QCheckBox* suppressPopups_ = nullptr;
    QComboBox* preferredMode_ = nullptr;
    QComboBox* debugMode_ = nullptr;
    QComboBox* filter_ = nullptr;
    std::array<QLineEdit*, 3> baseOffsets_{};  // pitch, yaw, roll
    // The keyboard modifiers of the last click on Dynamic Filter.
    Qt::KeyboardModifiers dynamicFilterClickModifiers_;
};
