// Reading and writing the kinds of settings values: whole numbers, flags
// (exactly "true" is true) and real numbers kept as texts.
#pragma once

#include <QString>
#include <optional>

class SettingsStore;

namespace settings {

inline const QString kPreferences = QStringLiteral("Preferences");
inline const QString kVersion = QStringLiteral("Version");
inline const QString kGames = QStringLiteral("Games");
inline const QString kMainFrame = QStringLiteral("MainFrame");

// A whole number written in decimal (blanks around it allowed); nothing when
// the value is missing, is not such a number or lies outside min..max.
std::optional<int> readNumber(const SettingsStore& store, const QString& group, const QString& key, int min, int max);
int readNumber(const SettingsStore& store, const QString& group, const QString& key, int min, int max,
               int fallback);
// True only for the text "true".
bool readFlag(const SettingsStore& store, const QString& group, const QString& key);
// The leading number of the text as the C conversion reads it (no number:
// 0); nothing when the value is missing or empty. A number that is not
// finite reads as 0.
std::optional<float> readReal(const SettingsStore& store, const QString& group, const QString& key);

void writeNumber(SettingsStore& store, const QString& group, const QString& key, int value);
void writeFlag(SettingsStore& store, const QString& group, const QString& key, bool value);

// "%g" with six significant digits ("500", "0.5", "1066"), whatever the locale.
QString generalText(double value);
// "%.0f" ("13" for 12.7), whatever the locale.
QString wholeText(double value);

}  // namespace settings
