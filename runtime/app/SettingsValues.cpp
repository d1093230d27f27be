/*
 * Converts the texts held by SettingsStore into whole numbers, flags and reals and writes numbers
 * and flags back as texts; the fallback overload reports a missing or bad value as its fallback.
 */
#include "runtime/app/SettingsValues.h"

#include <cmath>

#include "gui/SettingsStore.h"
#include "platform/tavrin_utils/NumberText.h"

namespace settings {

std::optional<int> readNumber(const SettingsStore& store, const QString& group, const QString& key, int min, int max)
{
    const std::optional<QString> text = store.text(group, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // The text is trimmed and read in base 10 only, so " 42 " reads 42 but "0x10" fails.
    const int value = text->trimmed().toInt(&ok, 10);
    // A value outside min..max counts as missing: with min 1 and max 5, "7" gives nothing, and the
    // overload below gives its fallback.
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

int readNumber(const SettingsStore& store, const QString& group, const QString& key, int min, int max, int fallback)
{
    return readNumber(store, group, key, min, max).value_or(fallback);
}

bool readFlag(const SettingsStore& store, const QString& group, const QString& key)
{
    // A missing key compares an empty text and reads false; "True" is false too.
    return store.text(group, key).value_or(QString()) == QLatin1String("true");
}

std::optional<float> readReal(const SettingsStore& store, const QString& group, const QString& key)
{
    const std::optional<QString> text = store.text(group, key);
    if (!text || text->isEmpty())
        return std::nullopt;
    const float value = tavrinUtils::textToFloat(text->toStdString());
    // An infinite or NaN result becomes 0, not nothing, so callers still see a value present.
    return std::isfinite(value) ? value : 0.0f;
}

void writeNumber(SettingsStore& store, const QString& group, const QString& key, int value)
{
    store.setText(group, key, QString::number(value));
}

void writeFlag(SettingsStore& store, const QString& group, const QString& key, bool value)
{
    store.setText(group, key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

QString generalText(double value)
{
    return QString::fromStdString(tavrinUtils::formatGeneral(value));
}

QString wholeText(double value)
{
    return QString::fromStdString(tavrinUtils::formatFixed(value, 0));
}

}  // namespace settings
