/*
 * Keeps the user's preferences as fields and moves them between the settings store, the running
 * engine and the tracking library. LoadPreferences reads the store; it resets when the preferences
 * group is missing and asks once about the dynamic filter. ApplyPreferences pushes the fields
 * under the engine lock. SavePreferences applies the fields, writes each of them back and syncs
 * the store. The sensitivities are handled through a table of member pointers, so loading,
 * resetting and saving share one list.
 */
#include "runtime/app/CAdvancedSettings.h"

#include <cmath>

#include "engine/core/VelkaroEngine.h"
#include "gui/MessagePrompter.h"
#include "gui/OutsideWait.h"
#include "gui/SettingsStore.h"
#include "gui/UserFolders.h"
#include "platform/devude/DevudeROZ.h"
#include "platform/tavrin/tavrin.h"
#include "runtime/app/EngineLock.h"
#include "runtime/app/PreferencesHost.h"
#include "runtime/app/SettingsValues.h"

using namespace settings;

namespace {

// Sensitivities are percentages: 100 becomes a multiplier of 1.0 in ApplyPreferences. Stored
// values go to readNumber with 50 and 200 as bounds.
constexpr int kMinSensitivity = 50;
constexpr int kMaxSensitivity = 200;
constexpr int kDefaultSensitivity = 100;
constexpr float kRadiansPerDegree = 0.017453292f;
constexpr double kPi = 3.14159265358979323846;
// The first argument of every LED call.
constexpr int kLedCommand = 10;

// The values are near range, near value, far range and far value, in FilterValues' order. They
// serve the default level, and become the custom values after a reset or an accepted prompt.
const FilterValues kRecommendedFilter{350.0f, 0.5f, 1066.0f, 0.9f};

const QString kDynamicFilterQuestion = QStringLiteral(
    "Velkaro has a new dynamic filter that reduces jitter and increases responsiveness. You can enable or "
    "disable the dynamic filter in the preferences.\n\nPress Ok to use the recommended filter settings or "
    "Cancel to keep your current filter settings?");

// The sensitivity fields with their value names, in the order they are
// written.
struct Sensitivity {
    const char* key;
    int CAdvancedSettings::*field;
};
// Index order matters, because SavePreferences writes entries 0 to 5, then the pitch-inversion
// flag, then entries 6 to 9.
const Sensitivity kSensitivities[] = {
    {"wand_sensitivity", &CAdvancedSettings::wandSensitivity},
    {"mouselook_sensitivity", &CAdvancedSettings::mouselookSensitivity},
    {"freelook_sensitivity", &CAdvancedSettings::freelookSensitivity},
    {"freelook_mouselook_sensitivity", &CAdvancedSettings::freelookMouselookSensitivity},
    {"dualAnalog_mouselook_sensitivity", &CAdvancedSettings::dualAnalogMouselookSensitivity},
    {"dualAnalog_joystick_sensitivity", &CAdvancedSettings::dualAnalogJoystickSensitivity},
    {"hybrid_mouselook_sensitivity", &CAdvancedSettings::hybridMouselookSensitivity},
    {"hybrid_freelook_sensitivity", &CAdvancedSettings::hybridFreelookSensitivity},
    {"akimbo_mouselook_sensitivity", &CAdvancedSettings::akimboMouselookSensitivity},
    {"akimbo_freelook_sensitivity", &CAdvancedSettings::akimboFreelookSensitivity},
};

}  // namespace

CAdvancedSettings::CAdvancedSettings(SettingsStore& settings, MessagePrompter& prompter, PreferencesHost& host,
                                     ConfigFolders folders)
    : settings_(settings), prompter_(prompter), host_(host), folders_(std::move(folders))
{
}

void CAdvancedSettings::writeDynamicFilterTexts()
{
    // These three are stored only as text and read back through readReal in ApplyPreferences; no
    // fields hold them.
    settings_.setText(kPreferences, "dynamic_filter_radians_per_second", "4.0");
    settings_.setText(kPreferences, "dynamic_filter_max", "0.98");
    settings_.setText(kPreferences, "dynamic_filter_min", "0.5");
}

void CAdvancedSettings::LoadPreferences()
{
    // With no preferences group at all, the defaults are set, nothing else is read and the prompt
    // below is not shown.
    if (!settings_.hasGroup(kPreferences)) {
        ResetPreferences();
        return;
    }
    const SettingsStore& in = settings_;
    for (const Sensitivity& s : kSensitivities)
        this->*s.field = readNumber(in, kPreferences, s.key, kMinSensitivity, kMaxSensitivity, kDefaultSensitivity);
    invertDualAnalogPitch = readFlag(in, kPreferences, "dualAnalog_invert_pitch");
    leftHanded = readFlag(in, kPreferences, "left_handed");
    // The mode is stored zero-based and held one-based, so a stored 2 becomes mode 3;
    // SavePreferences subtracts the 1 again.
    preferredMode = readNumber(in, kPreferences, "preferred_mode", 0, 4, 0) + 1;
    debugMode = readNumber(in, kPreferences, "debug_mode", 0, 2, 1);
    gestureSensitivity =
        readNumber(in, kPreferences, "gesture_sensitivity", kMinSensitivity, kMaxSensitivity, kDefaultSensitivity);
    pitchOffset = readNumber(in, kPreferences, "pitch_offset", -90, 90, 0);
    filterLevel = readNumber(in, kPreferences, "filter", kFilterOff, kFilterDefault, kFilterDefault);
    // A missing or unreadable real becomes 0, unlike the ranged numbers, which carry their own
    // defaults.
    customFilter.nearRange = readReal(in, kPreferences, "filter_near_range").value_or(0.0f);
    customFilter.nearValue = readReal(in, kPreferences, "filter_near_val").value_or(0.0f);
    customFilter.farRange = readReal(in, kPreferences, "filter_far_range").value_or(0.0f);
    customFilter.farValue = readReal(in, kPreferences, "filter_far_val").value_or(0.0f);
    baseOffsetPitch = readReal(in, kPreferences, "base_offset_pitch").value_or(0.0f);
    baseOffsetYaw = readReal(in, kPreferences, "base_offset_yaw").value_or(0.0f);
    baseOffsetRoll = readReal(in, kPreferences, "base_offset_roll").value_or(0.0f);
    ledBrightness = readNumber(in, kPreferences, "led_brightness", 0, 255, 255);
    // This flag is the only one read from the version group.
    checkForUpdates = readFlag(in, kVersion, "check_for_updates");
    minimizeToTray = readFlag(in, kPreferences, "minimize_to_tray");
    suppressNoOmbrelWarning = readFlag(in, kPreferences, "suppress_no_ombrel_warning");
    suppressPopups = readFlag(in, kPreferences, "suppress_popups");

    // An empty or missing dynamic_filter text means the question was never answered. Once the flag
    // is written, later loads read it instead of asking.
    if (settings_.text(kPreferences, "dynamic_filter").value_or(QString()).isEmpty()) {
        const auto answer = prompter_.ask("Dynamic Filter", kDynamicFilterQuestion, MessagePrompter::Buttons::OkCancel,
                                          MessagePrompter::Icon::Question);
        // Cut short by the program's close (a signal, a logout): no answer,
        // nothing stored, and the next start asks again.
        if (host_.isClosing())
            return;
        if (answer == MessagePrompter::Answer::Ok) {
            // Ok replaces the custom values with the recommended ones, both in the fields and in
            // the store, and selects the default level.
            customFilter = kRecommendedFilter;
            filterLevel = kFilterDefault;
            writeNumber(settings_, kPreferences, "filter", kFilterDefault);
            settings_.setText(kPreferences, "filter_near_range", "350.0");
            settings_.setText(kPreferences, "filter_near_val", "0.5");
            settings_.setText(kPreferences, "filter_far_range", "1066.0");
            settings_.setText(kPreferences, "filter_far_val", "0.9");
            dynamicFilter = true;
        } else {
            dynamicFilter = false;
        }
        writeFlag(settings_, kPreferences, "dynamic_filter", dynamicFilter);
    } else {
        dynamicFilter = readFlag(in, kPreferences, "dynamic_filter");
    }
    // The three dynamic filter texts are written only when the rate is missing, so values the user
    // already has are kept.
    if (settings_.text(kPreferences, "dynamic_filter_radians_per_second").value_or(QString()).isEmpty())
        writeDynamicFilterTexts();
}

void CAdvancedSettings::ResetPreferences()
{
    // Only the fields are set here. Of the store, only the dynamic filter texts and the base
    // offsets are written; the rest reaches it at SavePreferences.
    for (const Sensitivity& s : kSensitivities)
        this->*s.field = kDefaultSensitivity;
    invertDualAnalogPitch = false;
    leftHanded = false;
    preferredMode = 1;
    // ApplyPreferences passes debugMode less one, so 0 reaches setDebugMode as -1.
    debugMode = 0;
    dynamicFilter = true;
    writeDynamicFilterTexts();
    baseOffsetPitch = baseOffsetYaw = baseOffsetRoll = 0.0f;
    settings_.setText(kPreferences, "base_offset_pitch", "0.0");
    settings_.setText(kPreferences, "base_offset_yaw", "0.0");
    settings_.setText(kPreferences, "base_offset_roll", "0.0");
    customFilter = kRecommendedFilter;
    filterLevel = kFilterDefault;
    ledBrightness = 255;
    gestureSensitivity = kDefaultSensitivity;
    pitchOffset = 0;
    checkForUpdates = true;
    minimizeToTray = true;
    suppressNoOmbrelWarning = false;
    suppressPopups = true;
}

FilterValues CAdvancedSettings::FilterValuesForLevel(int level) const
{
    // The fixed levels share the ranges 500 and 1600 and differ only in their values. The custom
    // level returns the user's fields, and the default level returns the recommended values.
    switch (level) {
    case kFilterOff: return {500.0f, 0.0f, 1600.0f, 0.0f};
    case kFilterLow: return {500.0f, 0.5f, 1600.0f, 0.75f};
    case kFilterMedium: return {500.0f, 0.85f, 1600.0f, 0.95f};
    case kFilterHigh: return {500.0f, 0.96f, 1600.0f, 0.98f};
    case kFilterCustom: return customFilter;
    case kFilterDefault: return kRecommendedFilter;
    default: break;
    }
    // Any other level, such as an out-of-range number, behaves as filter off.
    return {500.0f, 0.0f, 1600.0f, 0.0f};
}

void CAdvancedSettings::ApplyPreferences()
{
    {
        EngineLock lock(engineMutex());
        // With no engine the engine settings are skipped, but the tracking library calls below
        // still run.
        if (engine_ != nullptr) {
            engine_->setLeftHanded(leftHanded);
            engine_->setGestureSensitivityMultiplier(gestureSensitivity / 100.0f);
            engine_->setPreferredFPSMode(preferredMode);
            engine_->setDebugMode(debugMode - 1);
        }
        tavrinSetDynamicFilterEnabled(dynamicFilter ? 1 : 0);
        // Degrees become radians: a 90 degree offset becomes about 1.5708.
        tavrinSetCoilOffset(baseOffsetPitch * kRadiansPerDegree, baseOffsetYaw * kRadiansPerDegree,
                            baseOffsetRoll * kRadiansPerDegree);
        // These values are read from the store's texts, so a missing text gives 0 for its value.
        tavrinSetDynamicFilterVal(readReal(settings_, kPreferences, "dynamic_filter_radians_per_second").value_or(0.0f),
                                  readReal(settings_, kPreferences, "dynamic_filter_max").value_or(0.0f),
                                  readReal(settings_, kPreferences, "dynamic_filter_min").value_or(0.0f));
        const FilterValues filter = FilterValuesForLevel(filterLevel);
        tavrinSetFilterParams(filter.nearRange, filter.nearValue, filter.farRange, filter.farValue);
        if (engine_ != nullptr) {
            // The pitch offset in whole degrees becomes radians: 45 gives about 0.785.
            engine_->setPitchOffsetVal(static_cast<float>(pitchOffset * kPi / 180.0));
            // Each percentage becomes a multiplier: 150 gives 1.5.
            engine_->setWandSensitivityMultiplier(wandSensitivity / 100.0f);
            engine_->setMouselookSensitivityMultiplier(mouselookSensitivity / 100.0f);
            engine_->setFreelookSensitivityMultiplier(freelookSensitivity / 100.0f);
            engine_->setFreelookMouselookSensitivityMultiplier(freelookMouselookSensitivity / 100.0f);
            engine_->setDualAnalogJoystickSensitivityMultiplier(dualAnalogJoystickSensitivity / 100.0f);
            engine_->setDualAnalogMouselookSensitivityMultiplier(dualAnalogMouselookSensitivity / 100.0f);
            engine_->setInvertDualAnalogPitch(invertDualAnalogPitch);
            engine_->setHybridMouselookSensitivityMultiplier(hybridMouselookSensitivity / 100.0f);
            engine_->setHybridFreelookSensitivityMultiplier(hybridFreelookSensitivity / 100.0f);
            engine_->setAkimboMouselookSensitivityMultiplier(akimboMouselookSensitivity / 100.0f);
            engine_->setAkimboFreelookSensitivityMultiplier(akimboFreelookSensitivity / 100.0f);
        }
    }
    // The LED and host calls run after the lock is let go. skip_warning_dialog is read from the
    // store, which SavePreferences fills from the host.
    ApplyLedBrightness();
    host_.setSkipStartupDialog(readFlag(settings_, kPreferences, "skip_warning_dialog"));
    host_.setUpdateCheckAllowed(checkForUpdates);
}

// The folder making is marked as the program's own work for the length of the call, and the user
// folder is made from the program's template.
void CAdvancedSettings::makeUserFolders() const
{
    // File work of the program's own, however slow the disk.
    OutsideWait::OwnWork making;
    ::makeUserFolders(folders_.userFolder, folders_.programTemplate());
}

bool CAdvancedSettings::SavePreferences(bool reset)
{
    // A reset also shows and stores mode 1 through SetPreferredMode before the fields are applied.
    if (reset) {
        ResetPreferences();
        SetPreferredMode(1);
    }
    // The fields are applied before anything is written, so the running engine matches the fields
    // even when sync fails.
    ApplyPreferences();
    // The settings are written even when the user folder cannot be made.
    makeUserFolders();

    // Entries 0 to 5 come before the pitch-inversion flag and entries 6 to 9 after it, which keeps
    // the store's key order.
    for (int i = 0; i < 6; ++i)
        writeNumber(settings_, kPreferences, kSensitivities[i].key, this->*kSensitivities[i].field);
    writeFlag(settings_, kPreferences, "dualAnalog_invert_pitch", invertDualAnalogPitch);
    for (int i = 6; i < 10; ++i)
        writeNumber(settings_, kPreferences, kSensitivities[i].key, this->*kSensitivities[i].field);
    writeFlag(settings_, kPreferences, "left_handed", leftHanded);
    writeNumber(settings_, kPreferences, "preferred_mode", preferredMode - 1);
    writeNumber(settings_, kPreferences, "debug_mode", debugMode);
    writeNumber(settings_, kPreferences, "gesture_sensitivity", gestureSensitivity);
    writeNumber(settings_, kPreferences, "pitch_offset", pitchOffset);
    writeFlag(settings_, kPreferences, "dynamic_filter", dynamicFilter);
    writeNumber(settings_, kPreferences, "filter", filterLevel);
    writeFlag(settings_, kPreferences, "minimize_to_tray", minimizeToTray);
    writeFlag(settings_, kPreferences, "suppress_no_ombrel_warning", suppressNoOmbrelWarning);
    writeFlag(settings_, kPreferences, "suppress_popups", suppressPopups);
    writeFlag(settings_, kPreferences, "skip_warning_dialog", host_.skipStartupDialog());
    // The skip-dialog and gamepad-mode flags come from the host rather than from fields.
    writeFlag(settings_, kPreferences, "gamepad_mode", host_.gamepadMode());
    writeNumber(settings_, kPreferences, "led_brightness", ledBrightness);
    writeFlag(settings_, kVersion, "check_for_updates", checkForUpdates);

    // The four filter texts are those of the current level, not the custom fields. At the low
    // level this writes 500, 0.5, 1600 and 0.75, which the next load reads as the custom values.
    const FilterValues filter = FilterValuesForLevel(filterLevel);
    settings_.setText(kPreferences, "filter_near_range", generalText(filter.nearRange));
    settings_.setText(kPreferences, "filter_near_val", generalText(filter.nearValue));
    settings_.setText(kPreferences, "filter_far_range", generalText(filter.farRange));
    settings_.setText(kPreferences, "filter_far_val", generalText(filter.farValue));

    settings_.setText(kPreferences, "base_offset_pitch", wholeText(baseOffsetPitch));
    settings_.setText(kPreferences, "base_offset_yaw", wholeText(baseOffsetYaw));
    settings_.setText(kPreferences, "base_offset_roll", wholeText(baseOffsetRoll));

    // The games group is removed and rebuilt, so a game the host no longer lists leaves no entry
    // behind.
    settings_.removeGroup(kGames);
    for (const auto& [name, checked] : host_.gameCheckStates())
        writeFlag(settings_, kGames, QString::fromStdString(name), checked);
    // The result of sync is the result of the save.
    return settings_.sync();
}

void CAdvancedSettings::SetPreferredMode(int mode)
{
    // Out-of-range modes fall back to 1, so 0 and 7 both select mode 1.
    if (mode < 1 || mode > 5)
        mode = 1;
    // The host shows the mode before the field and the engine change, and the zero-based number is
    // stored at once, without a sync here.
    host_.showPreferredMode(mode);
    preferredMode = mode;
    {
        EngineLock lock(engineMutex());
        if (engine_ != nullptr)
            engine_->setPreferredFPSMode(mode);
    }
    writeNumber(settings_, kPreferences, "preferred_mode", mode - 1);
}

void CAdvancedSettings::ApplyLedBrightness() const
{
    // A brightness loaded within 0 to 255 fits an unsigned char unchanged.
    SetLEDBrightnessEx(DEVUDE_OMBREL_VENDOR_ID, DEVUDE_OMBREL_PRODUCT_ID, DEVUDE_OMBREL_INTERFACE, DEVUDE_OMBREL_NAME,
                       kLedCommand, static_cast<unsigned char>(ledBrightness));
}
