// The user's preferences: the record that holds them for the whole run, their
// settings values (group Preferences, and check_for_updates in group
// Version), and how they reach the engine, the device SDK and the device.
// The preferences dialog edits this record.
//
// Values, with the value used when one is missing, unreadable or out of its
// range in brackets (a reset sets the same values unless said otherwise):
//   sensitivities, percent 50..200 [100]: wand_sensitivity,
//     mouselook_sensitivity, freelook_sensitivity,
//     freelook_mouselook_sensitivity, dualAnalog_mouselook_sensitivity,
//     dualAnalog_joystick_sensitivity, hybrid_mouselook_sensitivity,
//     hybrid_freelook_sensitivity, akimbo_mouselook_sensitivity,
//     akimbo_freelook_sensitivity, gesture_sensitivity
//   preferred_mode 0..4 [0] (the mode minus 1), debug_mode 0..2 [1; reset 0],
//   pitch_offset degrees -90..90 [0], filter level 0..5 [5],
//   led_brightness 0..255 [255]
//   flags "true"/"false": dualAnalog_invert_pitch [false], left_handed
//     [false], minimize_to_tray [false; reset true], suppress_no_ombrel_warning
//     [false], suppress_popups [false; reset true], check_for_updates [false;
//     reset true], dynamic_filter [the user is asked; reset true]
//   texts: filter_near_range, filter_near_val, filter_far_range,
//     filter_far_val (the custom filter) [0], base_offset_pitch, _yaw, _roll
//     in degrees [0], dynamic_filter_radians_per_second, dynamic_filter_max,
//     dynamic_filter_min ["4.0", "0.98", "0.5"]
// Numbers are whole numbers in decimal; texts are read as the C conversion
// reads them (the leading number, else 0).
//
// Every call runs on the user-interface thread; engine calls take the engine
// lock.
#pragma once

#include <QString>

#include "runtime/app/ConfigFolders.h"

class MessagePrompter;
class PreferencesHost;
class SettingsStore;
class VelkaroEngine;

struct FilterValues {
    float nearRange = 0.0f;  // millimetres
    float nearValue = 0.0f;
    float farRange = 0.0f;
    float farValue = 0.0f;
    bool operator==(const FilterValues&) const = default;
};

enum FilterLevel { kFilterOff = 0, kFilterLow, kFilterMedium, kFilterHigh, kFilterCustom, kFilterDefault };

class CAdvancedSettings {
public:
    CAdvancedSettings(SettingsStore& settings, MessagePrompter& prompter, PreferencesHost& host,
                      ConfigFolders folders);

    // The engine the preferences are applied to (none: only the SDK and the
    // device get them).
    void setEngine(VelkaroEngine* engine) { engine_ = engine; }

    // Settings -> record. Without a Preferences group the record is reset.
    // When dynamic_filter is missing the user is asked whether to use the
    // recommended filter; the answer is written at once (a question cut
    // short by the program's close writes nothing).
    void LoadPreferences();
    // Record -> reset values; writes the three dynamic-filter texts and the
    // base offsets ("0.0") at once.
    void ResetPreferences();
    // The four filter values of a level; Custom gives the record's custom
    // values.
    FilterValues FilterValuesForLevel(int level) const;
    // Record -> engine, device SDK and device, in a fixed order (left hand,
    // gestures, preferred mode, log level; dynamic filter, base offset,
    // dynamic-filter tuning, position filter; pitch offset and the
    // sensitivities; LED), then the main window's skip flag from the settings
    // and whether the update check may run.
    void ApplyPreferences();
    // Optionally resets first (preferred mode 1), applies, makes the user
    // folder with configs/ and configuration_resources/ (the template copied
    // into it, css/) where missing, and writes every value, the filter values
    // of the current level, the base offsets as whole degrees and the Games
    // group from the rows. The values are written even when the user folder
    // cannot be made. False when the settings could not be written.
    bool SavePreferences(bool reset);
    // Shows, stores, applies and writes the preferred mode (1..5; anything
    // else means 1).
    void SetPreferredMode(int mode);
    // The record's LED brightness -> the device.
    void ApplyLedBrightness() const;

    // The record, in its declaration order.
    int wandSensitivity = 100;
    int mouselookSensitivity = 100;
    int freelookSensitivity = 100;
    int freelookMouselookSensitivity = 100;
    int dualAnalogMouselookSensitivity = 100;
    int dualAnalogJoystickSensitivity = 100;
    bool invertDualAnalogPitch = false;
    int akimboMouselookSensitivity = 100;
    int akimboFreelookSensitivity = 100;
    int hybridMouselookSensitivity = 100;
    int hybridFreelookSensitivity = 100;
    bool leftHanded = false;
    int preferredMode = 1;  // IGame::GameMode 1..5
    int debugMode = 0;      // 0 None, 1 Minimal, 2 Verbose
    int gestureSensitivity = 100;
    int pitchOffset = 0;  // degrees
    int filterLevel = kFilterDefault;
    FilterValues customFilter{350.0f, 0.5f, 1066.0f, 0.9f};
    int ledBrightness = 255;
    bool checkForUpdates = true;
    bool minimizeToTray = true;
    bool dynamicFilter = true;
    bool suppressNoOmbrelWarning = false;
    bool suppressPopups = true;
    float baseOffsetPitch = 0.0f;  // degrees
    float baseOffsetYaw = 0.0f;
    float baseOffsetRoll = 0.0f;

private:
    void writeDynamicFilterTexts();
    void makeUserFolders() const;

    SettingsStore& settings_;
    MessagePrompter& prompter_;
    PreferencesHost& host_;
    ConfigFolders folders_;
    VelkaroEngine* engine_ = nullptr;
};
