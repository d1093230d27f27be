/*
 * Builds the preferences dialog in three columns (mode sensitivity sliders, device controls,
 * choices and options) over the CAdvancedSettings record it is given. The constructor only makes
 * the controls: the record is loaded and shown on the first show, through showEvent, OnInitDialog
 * and showRecord, which sets values with signals blocked so nothing is pushed back. User changes
 * to sliders, check boxes, the filter and the LED go straight to the engine or the device layer,
 * while most record fields are written only by OnOK or reset by OnDefaults. Engine setters called
 * directly here run under an EngineLock on engineMutex().
 */
#include "runtime/app/PreferencesDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "engine/core/Game.h"
#include "engine/core/VelkaroEngine.h"
#include "gui/ControlIdentity.h"
#include "gui/HelpService.h"
#include "gui/ToolTips.h"
#include "platform/tavrin/tavrin.h"
#include "platform/tavrin_utils/NumberText.h"
#include "runtime/app/CAdvancedSettings.h"
#include "runtime/app/CCalibratePitchDlg.h"
#include "runtime/app/CCustomFilterDlg.h"
#include "runtime/app/CDynamicFilterDlg.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/LinkTitledGroupBox.h"
#include "runtime/app/PitchCalibration.h"
#include "runtime/app/SettingsValues.h"

namespace {

// This is the range of every scale slider made by addScaleSlider, with a tick every 10.
constexpr int kMinSensitivity = 50;
constexpr int kMaxSensitivity = 200;
// Index of the gesture slider in kScaleSliders.
constexpr size_t kGestureSlider = 10;

// The tutorial page of the view modes, one anchor per mode.
const QString kViewModesPage = QStringLiteral("Velkaro_Tutorial_FPS_View_Modes.htm");

// Holds a mode's group title, its object name and control id, the anchor in kViewModesPage that
// its title link opens, and its tool tip.
struct ModeLink {
    const char* title;
    const char* name;
    int id;
    const char* anchor;
    const char* toolTip;
};
const ModeLink kMouselookLink{"Mouselook", "mouselookLink", 1084, "Mouselook",
                              "The view is directly mapped to the right controller's orientation."};
const ModeLink kFreelookLink{"Freelook", "freelookLink", 1085, "Freelook",
                             "The view is controlled by the right controller's orientation simulating a virtual "
                             "joystick."};
const ModeLink kDualAnalogLink{"Dual Analog", "dualAnalogLink", 1047, "DualAnalog",
                               "This mode is your typical fps controls on a gamepad with the addition of Mouselook."};
const ModeLink kHybridLink{"Hybrid", "hybridLink", 1087, "Hybrid",
                           "This modes combines Mouselook and Freelook. Freelook has a large deadzone and as you aim "
                           "outside of the deadzone Freelook will take over and spin the view."};
const ModeLink kAkimboLink{"Akimbo", "akimboLink", 1086, "Akimbo",
                           "Freelook in your left hand and Mouselook in your right hand."};

// The caption of a control, named after it.
QLabel* staticLabel(const QString& text, QWidget* parent, const char* control)
{
    auto* label = new QLabel(text, parent);
    // For example, the control "gestureSlider" gives a label named "gestureSliderLabel".
    label->setObjectName(QString::fromLatin1(control) + QStringLiteral("Label"));
    label->setProperty(kControlIdProperty, kStaticControlId);
    return label;
}

// A mode's group box, its title a link to the mode's tutorial.
LinkTitledGroupBox* modeGroup(const ModeLink& link, QWidget* parent, HelpService& help)
{
    auto* box = new LinkTitledGroupBox(QString::fromLatin1(link.title), parent);
    box->setObjectName(QString::fromLatin1(link.name) + QStringLiteral("Group"));
    box->setProperty(kControlIdProperty, kStaticControlId);
    setControlIdentity(box->titleLink(), link.name, link.id);
    setTimedToolTip(box->titleLink(), QString::fromLatin1(link.toolTip));
    // For example, kFreelookLink gives "Velkaro_Tutorial_FPS_View_Modes.htm#Freelook".
    const QString topic = kViewModesPage + u'#' + QString::fromLatin1(link.anchor);
    // help is captured by reference, so the HelpService it names must outlive the box.
    QObject::connect(box, &LinkTitledGroupBox::titleLinkActivated, box, [&help, topic]() { help.showTopic(topic); });
    return box;
}

QString baseOffsetText(float degrees)
{
    return settings::wholeText(degrees);
}

// A typed base offset as the C conversion reads it; a number that is not
// finite counts as 0, so the device never gets one.
float typedDegrees(const QString& text)
{
    // An infinite or NaN result becomes 0.0f here.
    const float value = tavrinUtils::textToFloat(text.toStdString());
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

// The controls are made here, but they hold no values until the first show.
PreferencesDialog::PreferencesDialog(CAdvancedSettings& record, VelkaroEngine& engine, Services services,
                                     QWidget* parent)
    : QDialog(parent), record_(record), engine_(engine), services_(services)
{
    setControlIdentity(this, "preferencesDialog", 145);
    setWindowTitle(QStringLiteral("Velkaro™ 2"));

    auto* columns = new QHBoxLayout;
    columns->setSpacing(14);
    // The two slider columns share the spare width equally, and the choices column keeps its size
    // hint.
    columns->addWidget(buildModeColumn(), 1);
    columns->addWidget(buildDeviceColumn(), 1);
    columns->addWidget(buildChoicesColumn());

    auto* defaults = identify(new QPushButton(QStringLiteral("Defaults"), this), "defaultsButton", 1039);
    setTimedToolTip(defaults, QStringLiteral("Reloads all game configuration files and resets sensitivity sliders, FPS "
                                             "preferred mode, and check boxes to thier default values."));
    auto* ok = identify(new QPushButton(QStringLiteral("OK"), this), "okButton", 1);
    auto* cancel = identify(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton", 2);
    // Enter presses no button here.
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &PreferencesDialog::OnDefaults);
    connect(ok, &QPushButton::clicked, this, &PreferencesDialog::OnOK);
    // Cancel leaves the record as loaded, but values already passed to the engine or device while
    // the dialog was open are not taken back.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens the help contents from anywhere in the dialog.
    connect(f1, &QShortcut::activated, this, [this]() { services_.help.showContents(); });
}

PreferencesDialog::~PreferencesDialog() = default;

// Every slider made here, including the pitch and LED sliders, calls onSliderMoved on any value
// change, and that passes all the scale and pitch positions at once.
QSlider* PreferencesDialog::addSlider(const char* name, int id, int minimum, int maximum, int tickInterval,
                                      const char* toolTip)
{
    auto* slider = identify(new QSlider(Qt::Horizontal, this), name, id);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setTickInterval(tickInterval);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setMinimumWidth(170);
    // toolTip may be null, in which case the slider gets no tool tip.
    if (toolTip != nullptr)
        setTimedToolTip(slider, QString::fromUtf8(toolTip));
    connect(slider, &QSlider::valueChanged, this, &PreferencesDialog::onSliderMoved);
    return slider;
}

QSlider* PreferencesDialog::addScaleSlider(size_t index)
{
    // index must be below kScaleSliders.size(). showRecord, sliderPositions and OnOK read every
    // entry of scaleSliders_, so each index needs a slider made here before the first show; the
    // columns ask for indices 0 to 10.
    const ScaleSlider& scale = kScaleSliders[index];
    scaleSliders_[index] = addSlider(scale.name, scale.id, kMinSensitivity, kMaxSensitivity, 10, scale.toolTip);
    return scaleSliders_[index];
}

QCheckBox* PreferencesDialog::addCheck(const char* text, const char* name, int id, const char* toolTip)
{
    auto* box = identify(new QCheckBox(QString::fromUtf8(text), this), name, id);
    setTimedToolTip(box, QString::fromUtf8(toolTip));
    return box;
}

QWidget* PreferencesDialog::buildModeColumn()
{
    auto* column = identify(new QWidget(this), "modeColumn", kStaticControlId);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // A group of one or two labelled sliders; the title is a link to the
    // mode's tutorial where the mode has one.
    const auto group = [&](QGroupBox* box, std::initializer_list<std::pair<const char*, size_t>> rows) {
        auto* grid = new QGridLayout(box);
        int row = 0;
        for (const auto& [label, index] : rows) {
            QSlider* s = addScaleSlider(index);
            // A row without a label (the Wand and Mouselook groups) puts its slider alone in
            // column 1.
            if (label != nullptr)
                grid->addWidget(staticLabel(QString::fromLatin1(label), box, kScaleSliders[index].name), row, 0);
            grid->addWidget(s, row, 1);
            ++row;
        }
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
        return grid;
    };
    // Linked groups are parented to the column and open their tutorial through services_.help.
    const auto linked = [this, column](const ModeLink& link) { return modeGroup(link, column, services_.help); };

    group(identify(new QGroupBox(QStringLiteral("Wand"), this), "wandGroup", kStaticControlId), {{nullptr, 0}});
    group(linked(kMouselookLink), {{nullptr, 1}});
    group(linked(kFreelookLink), {{"Mouselook", 2}, {"Freelook", 3}});
    // The grid is kept so that the invert check can sit in row 2, under the two sliders.
    QGridLayout* dual = group(linked(kDualAnalogLink), {{"Mouselook", 4}, {"Joystick", 5}});
    invertPitch_ = addCheck("Invert Joystick Pitch", "invertPitchCheck", 1033,
                            "Invert the view pitch when playing in dual analog mode.");
    dual->addWidget(invertPitch_, 2, 1);
    // clicked comes only from the user, not from setChecked in showRecord, so loading the record
    // does not reach the engine.
    connect(invertPitch_, &QCheckBox::clicked, this, [this](bool checked) {
        EngineLock lock(engineMutex());
        engine_.setInvertDualAnalogPitch(checked);
    });
    layout->addStretch();
    return column;
}

QWidget* PreferencesDialog::buildDeviceColumn()
{
    auto* column = identify(new QWidget(this), "deviceColumn", kStaticControlId);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    // Each group holds a Mouselook row and a Freelook row, filled by the two given slider indices.
    const auto pair = [&](const ModeLink& link, size_t mouselook, size_t freelook) {
        LinkTitledGroupBox* box = modeGroup(link, column, services_.help);
        auto* grid = new QGridLayout(box);
        for (const auto& [row, label, index] :
             {std::tuple{0, "Mouselook", mouselook}, std::tuple{1, "Freelook", freelook}}) {
            grid->addWidget(staticLabel(QString::fromLatin1(label), box, kScaleSliders[index].name), row, 0);
            grid->addWidget(addScaleSlider(index), row, 1);
        }
        grid->setColumnStretch(1, 1);
        layout->addWidget(box);
    };
    // Indices 6 and 7 are the Hybrid sliders; 8 and 9 are the Akimbo ones.
    pair(kHybridLink, 6, 7);
    pair(kAkimboLink, 8, 9);

    auto* other = identify(new QGroupBox(QStringLiteral("Controllers"), column), "controllersGroup", kStaticControlId);
    auto* grid = new QGridLayout(other);
    // The gesture slider is made here but placed in the grid below, at row 1.
    addScaleSlider(kGestureSlider);
    // The pitch offset is in whole degrees from -90 to 90; OnCalibrate sets it through
    // wholeDegrees.
    pitchSlider_ = addSlider("pitchOffsetSlider", 1060, -90, 90, 10,
                             "Offsets the controllers neutral pitch orientation in degrees");
    ledSlider_ = addSlider("ledSlider", 1061, 0, 255, 50, "Set the LED Brightness on the Zizad Ombrel");
    // While the handle is dragged, nothing is sent, and the release sends the value once.
    // Keyboard, wheel and groove clicks change the value with the handle up, so they are sent at
    // once.
    connect(ledSlider_, &QSlider::valueChanged, this, [this]() {
        if (!ledSlider_->isSliderDown())
            onLedChanged();
    });
    connect(ledSlider_, &QSlider::sliderReleased, this, &PreferencesDialog::onLedChanged);
    auto* calibrate = identify(new QPushButton(QStringLiteral("Calibrate"), other), "calibrateButton", 1074);
    setTimedToolTip(calibrate, QStringLiteral("Calibrate the controllers neutral pitch orientation"));
    connect(calibrate, &QPushButton::clicked, this, &PreferencesDialog::OnCalibrate);

    grid->addWidget(staticLabel(QStringLiteral("Gesture Sensitivity"), other, "gestureSlider"), 0, 0, 1, 2);
    grid->addWidget(scaleSliders_[kGestureSlider], 1, 0, 1, 2);
    grid->addWidget(staticLabel(QStringLiteral("Pitch Offset"), other, "pitchOffsetSlider"), 2, 0, 1, 2);
    grid->addWidget(pitchSlider_, 3, 0);
    grid->addWidget(calibrate, 3, 1);
    grid->addWidget(staticLabel(QStringLiteral("LED Brightness"), other, "ledSlider"), 4, 0, 1, 2);
    grid->addWidget(ledSlider_, 5, 0, 1, 2);
    // Column 0 takes the spare width, so the Calibrate button keeps its own size.
    grid->setColumnStretch(0, 1);
    layout->addWidget(other);
    layout->addStretch();
    return column;
}

QWidget* PreferencesDialog::buildChoicesColumn()
{
    auto* column = identify(new QWidget(this), "choicesColumn", kStaticControlId);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* choices = new QGridLayout;
    const auto combo = [&](int row, const char* label, const char* name, int id, const QStringList& items,
                           const char* toolTip) {
        auto* box = identify(new QComboBox(column), name, id);
        box->addItems(items);
        setTimedToolTip(box, QString::fromLatin1(toolTip));
        auto* caption = staticLabel(QString::fromLatin1(label), column, name);
        caption->setBuddy(box);
        choices->addWidget(caption, row, 0);
        choices->addWidget(box, row, 1);
        return box;
    };
    // Items 0 to 4 stand for record values 1 to 5: showRecord subtracts 1 and OnOK adds 1, so a
    // record value of 3 shows "Dual Analog".
    preferredMode_ = combo(0, "Preferred Mode", "preferredModeCombo", 1032,
                           {"Mouselook", "Freelook", "Dual Analog", "Hybrid", "Akimbo"},
                           "Velkaro will try and load a your preferred fps mode when finding a game profile. View "
                           "different fps mode descriptions in the help menu.");
    // The index is stored in the record as it is, but OnDefaults passes index minus 1 to the
    // engine: None gives -1, Minimal 0 and Verbose 1.
    debugMode_ = combo(1, "Debug Mode", "debugModeCombo", 1034, {"None", "Minimal", "Verbose"},
                       "Adjust logging details.");
    filter_ = combo(2, "Filter", "filterCombo", 1036, {"Off", "Low", "Medium", "High", "Custom", "Default"},
                    "Before increasing the filtering level, try to reduce noise in the play environment. See the "
                    "manual for details.");
    // activated comes only from a user choice, not from setCurrentIndex, so showRecord does not
    // apply a filter or open the custom dialog.
    connect(filter_, &QComboBox::activated, this, &PreferencesDialog::onFilterChosen);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);

    auto* offsets =
        identify(new QGroupBox(QStringLiteral("Base Offset (degrees)"), column), "baseOffsetGroup", kStaticControlId);
    auto* offsetRow = new QHBoxLayout(offsets);
    // The order pitch, yaw, roll fixes baseOffsets_[0..2], which showRecord and OnOK use in the
    // same order.
    const struct {
        const char* label;
        const char* name;
        int id;
    } kOffsets[] = {{"Pitch", "baseOffsetPitchEdit", 1105}, {"Yaw", "baseOffsetYawEdit", 1103},
                    {"Roll", "baseOffsetRollEdit", 1104}};
    for (size_t i = 0; i < 3; ++i) {
        auto* edit = identify(new QLineEdit(offsets), kOffsets[i].name, kOffsets[i].id);
        // The edit is wide enough for "-0000" plus 16 pixels.
        edit->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0000")) + 16);
        auto* caption = staticLabel(QString::fromLatin1(kOffsets[i].label), offsets, kOffsets[i].name);
        caption->setBuddy(edit);
        offsetRow->addWidget(caption);
        offsetRow->addWidget(edit);
        baseOffsets_[i] = edit;
    }
    offsetRow->addStretch();
    layout->addWidget(offsets);

    leftHanded_ = addCheck("Left Handed", "leftHandedCheck", 1043,
                           "Mirrors all bindings from one controller to the other for left handed players.");
    // Left-handed mode goes to the engine at once, under the engine lock.
    connect(leftHanded_, &QCheckBox::clicked, this, [this](bool checked) {
        EngineLock lock(engineMutex());
        engine_.setLeftHanded(checked);
    });
    dynamicFilter_ = addCheck("Dynamic Filter", "dynamicFilterCheck", 1100,
                              "A dynamic filter that uses more aggressive filter settings the less you move the "
                              "controller.");
    // The filter records the modifiers of the release that clicks the box, and
    // onDynamicFilterClicked reads them.
    dynamicFilter_->installEventFilter(this);
    connect(dynamicFilter_, &QCheckBox::clicked, this, &PreferencesDialog::onDynamicFilterClicked);
    checkForUpdates_ =
        addCheck("Check For Updates", "checkForUpdatesCheck", 1094, "Allows the application to check for updates on launch.");
    minimizeToTray_ = addCheck("Minimze To Tray", "minimizeToTrayCheck", 1044,
                               "Allows the application to minimize to the tray when minimized.");
    suppressNoOmbrel_ = addCheck("Suppress No Ombrel Warning", "suppressNoOmbrelCheck", 1045,
                                 "Don't show the No Ombrel Detected Warning.");
    suppressPopups_ = addCheck("Suppress Popup Alerts", "suppressPopupsCheck", 1095,
                               "Don't show the taskbar popup notifications.");
    auto* checks = identify(new QGroupBox(QStringLiteral("Options"), column), "optionsGroup", kStaticControlId);
    auto* checkColumn = new QVBoxLayout(checks);
    for (QCheckBox* box :
         {leftHanded_, dynamicFilter_, checkForUpdates_, minimizeToTray_, suppressNoOmbrel_, suppressPopups_})
        checkColumn->addWidget(box);
    layout->addWidget(checks);
    layout->addStretch();
    return column;
}

void PreferencesDialog::showEvent(QShowEvent* event)
{
    // The record is loaded and shown on the first show only, and before QDialog::showEvent, so the
    // values are in place before the dialog appears.
    if (!initialised_) {
        initialised_ = true;
        OnInitDialog();
    }
    QDialog::showEvent(event);
}

void PreferencesDialog::OnInitDialog()
{
    // The settings are read again each time the dialog opens.
    record_.LoadPreferences();
    // customFilter_ exists only from here on; filterValuesShown, onFilterChosen and OnOK check it
    // for null.
    customFilter_ = std::make_unique<CCustomFilterDlg>(this);
    customFilter_->SetFilterValues(record_.customFilter);
    showRecord();
}

void PreferencesDialog::showRecord()
{
    for (size_t i = 0; i < kScaleSliders.size(); ++i) {
        const QSignalBlocker blocker(scaleSliders_[i]);
        // Each slider is filled through its pointer to a record field. The blocker keeps each
        // setValue from calling onSliderMoved.
        scaleSliders_[i]->setValue(record_.*kScaleSliders[i].field);
    }
    {
        // The inner scope ends both blockers before the check boxes are set.
        const QSignalBlocker pitch(pitchSlider_);
        pitchSlider_->setValue(record_.pitchOffset);
        const QSignalBlocker led(ledSlider_);
        ledSlider_->setValue(record_.ledBrightness);
    }
    // setChecked emits no clicked signal, so these lines change no engine or device state.
    invertPitch_->setChecked(record_.invertDualAnalogPitch);
    leftHanded_->setChecked(record_.leftHanded);
    checkForUpdates_->setChecked(record_.checkForUpdates);
    minimizeToTray_->setChecked(record_.minimizeToTray);
    dynamicFilter_->setChecked(record_.dynamicFilter);
    suppressNoOmbrel_->setChecked(record_.suppressNoOmbrelWarning);
    suppressPopups_->setChecked(record_.suppressPopups);
    preferredMode_->setCurrentIndex(record_.preferredMode - 1);
    debugMode_->setCurrentIndex(record_.debugMode);
    filter_->setCurrentIndex(record_.filterLevel);
    // The text comes from settings::wholeText.
    baseOffsets_[0]->setText(baseOffsetText(record_.baseOffsetPitch));
    baseOffsets_[1]->setText(baseOffsetText(record_.baseOffsetYaw));
    baseOffsets_[2]->setText(baseOffsetText(record_.baseOffsetRoll));
}

SliderPositions PreferencesDialog::sliderPositions() const
{
    SliderPositions positions;
    for (size_t i = 0; i < kScaleSliders.size(); ++i)
        positions.scales[i] = scaleSliders_[i]->value();
    positions.pitchOffset = pitchSlider_->value();
    return positions;
}

void PreferencesDialog::onSliderMoved()
{
    // Any slider move passes every scale position and the pitch position, not just the one that
    // moved.
    passSlidersToEngine(engine_, sliderPositions());
}

void PreferencesDialog::onLedChanged()
{
    // Unlike the other fields, the LED value is written to the record at once, so that
    // ApplyLedBrightness sends it.
    record_.ledBrightness = ledSlider_->value();
    record_.ApplyLedBrightness();
}

FilterValues PreferencesDialog::filterValuesShown(int level) const
{
    // At the custom level, the custom dialog's current values are used when it exists; otherwise
    // the record gives the values for the level.
    if (level == kFilterCustom && customFilter_)
        return customFilter_->GetFilterValues();
    return record_.FilterValuesForLevel(level);
}

void PreferencesDialog::onFilterChosen(int level)
{
    // The custom dialog's result is not checked: its values are read afterwards whether it was
    // accepted or cancelled.
    if (level == kFilterCustom && customFilter_)
        customFilter_->exec();
    const FilterValues values = filterValuesShown(level);
    tavrinSetFilterParams(values.nearRange, values.nearValue, values.farRange, values.farValue);
}

bool PreferencesDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dynamicFilter_) {
        // Toggling by mouse or by key happens on release, and the filter sees the event before the
        // box handles it, so the modifiers are stored by the time clicked is emitted.
        if (event->type() == QEvent::MouseButtonRelease)
            dynamicFilterClickModifiers_ = static_cast<QMouseEvent*>(event)->modifiers();
        else if (event->type() == QEvent::KeyRelease)
            dynamicFilterClickModifiers_ = static_cast<QKeyEvent*>(event)->modifiers();
    }
    return QDialog::eventFilter(watched, event);
}

void PreferencesDialog::onDynamicFilterClicked(bool checked)
{
    if (dynamicFilterClickModifiers_.testFlag(Qt::ControlModifier)) {
        // Ctrl+click opens the settings and leaves the switch as it was.
        dynamicFilter_->setChecked(!checked);
        CDynamicFilterDlg dialog(services_.settings, this);
        dialog.exec();
        return;
    }
    tavrinSetDynamicFilterEnabled(checked ? 1 : 0);
}

void PreferencesDialog::OnDefaults()
{
    // showRecord blocks signals, so each reset setting is pushed to the device and engine
    // explicitly below.
    record_.ResetPreferences();
    showRecord();
    record_.ApplyLedBrightness();
    passSlidersToEngine(engine_, sliderPositions());
    const FilterValues values = filterValuesShown(filter_->currentIndex());
    tavrinSetFilterParams(values.nearRange, values.nearValue, values.farRange, values.farValue);
    // The lock is held to the end of the method, covering all four engine setters.
    EngineLock lock(engineMutex());
    engine_.setPreferredFPSMode(preferredMode_->currentIndex() + 1);
    engine_.setInvertDualAnalogPitch(invertPitch_->isChecked());
    engine_.setLeftHanded(leftHanded_->isChecked());
    engine_.setDebugMode(debugMode_->currentIndex() - 1);
}

void PreferencesDialog::OnCalibrate()
{
    std::string pointerController;
    {
        EngineLock lock(engineMutex());
        // With no active game, or one that is not a Game, pointerController stays empty and the
        // left controller (P1L) is calibrated.
        if (auto* game = dynamic_cast<Game*>(engine_.getActiveGame()))
            pointerController = game->getMouseControllerStr();
    }
    const tavrinUtils::controller_desc controller = calibrationController(pointerController);
    CCalibratePitchDlg prompt(this);
    prompt.prompt = calibrationPrompt(controller);
    // A cancelled prompt leaves the engine and the slider untouched.
    if (prompt.exec() != QDialog::Accepted)
        return;
    // The frame is zero-initialised before tavrinGetAllNewestData fills it.
    _tavrinAllControllerData frame{};
    tavrinGetAllNewestData(&frame);
    const std::optional<float> pitch =
        measuredPitch(frame.controllers[tavrinUtils::controller_manager::getIndex(controller)]);
    // A frame without a direction keeps the offset there is.
    if (!pitch)
        return;
    {
        EngineLock lock(engineMutex());
        // The engine gets the exact pitch in radians, while the slider gets whole degrees; for
        // example, 0.3 radians shows as 17.
        engine_.setPitchOffsetVal(*pitch);
    }
    // The blocker stops onSliderMoved from passing the slider positions on after the exact value
    // set above.
    const QSignalBlocker blocker(pitchSlider_);
    pitchSlider_->setValue(wholeDegrees(*pitch));
}

void PreferencesDialog::OnOK()
{
    // The record is only filled here; nothing in this method saves it.
    for (size_t i = 0; i < kScaleSliders.size(); ++i)
        record_.*kScaleSliders[i].field = scaleSliders_[i]->value();
    record_.pitchOffset = pitchSlider_->value();
    record_.ledBrightness = ledSlider_->value();
    record_.invertDualAnalogPitch = invertPitch_->isChecked();
    record_.leftHanded = leftHanded_->isChecked();
    record_.checkForUpdates = checkForUpdates_->isChecked();
    record_.minimizeToTray = minimizeToTray_->isChecked();
    record_.dynamicFilter = dynamicFilter_->isChecked();
    record_.suppressNoOmbrelWarning = suppressNoOmbrel_->isChecked();
    record_.suppressPopups = suppressPopups_->isChecked();
    record_.preferredMode = preferredMode_->currentIndex() + 1;
    record_.debugMode = debugMode_->currentIndex();
    record_.filterLevel = filter_->currentIndex();
    // Custom values are copied only when the custom level is chosen and the custom dialog exists.
    if (record_.filterLevel == kFilterCustom && customFilter_)
        record_.customFilter = customFilter_->GetFilterValues();
    // Non-finite typed values are stored as 0.
    record_.baseOffsetPitch = typedDegrees(baseOffsets_[0]->text());
    record_.baseOffsetYaw = typedDegrees(baseOffsets_[1]->text());
    record_.baseOffsetRoll = typedDegrees(baseOffsets_[2]->text());
    accept();
}

void PreferencesDialog::keyPressEvent(QKeyEvent* event)
{
    // Return, Enter and Escape are swallowed, so the dialog closes only through its buttons or the
    // window's close.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: event->accept(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);
}
