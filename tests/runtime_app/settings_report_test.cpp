// A settings file that cannot be written is reported once: the first failed
// save writes the line, later ones do not repeat it; saves that work say
// nothing, and every value passes through to the store.
#include <gtest/gtest.h>

#include "gui/FakeSettingsStore.h"
#include "runtime/app/ReportingSettingsStore.h"

namespace {

TEST(ReportingSettingsStoreTest, AFailedSaveIsReportedOnce)
{
    FakeSettingsStore file;
    QStringList lines;
    ReportingSettingsStore settings(file, QStringLiteral("/home/u/.config/Velkaro.conf"),
                                    [&lines](const QString& line) { lines << line; });
    settings.setText("Preferences", "filter", "5");
    EXPECT_EQ(file.text("Preferences", "filter"), QString("5"));
    EXPECT_TRUE(settings.sync());
    EXPECT_TRUE(lines.isEmpty());

    file.setSyncResult(false);
    EXPECT_FALSE(settings.sync());
    EXPECT_FALSE(settings.sync());
    EXPECT_EQ(lines, QStringList{ReportingSettingsStore::reportLine("/home/u/.config/Velkaro.conf")});
    EXPECT_TRUE(lines.first().startsWith("ERROR! The settings could not be saved: /home/u/.config/Velkaro.conf"));
}

}  // namespace
