// The developer trace log.
#include <gtest/gtest.h>

#include "editor/main/TraceLog.h"
#include "tests/support/TempFolder.h"

#include <fstream>
#include <sstream>

namespace {

using velkaro::editor::writeTraceLog;

// Reads the whole file in binary mode, so line endings are compared byte for byte.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each line is followed by "\n", including an empty first line. Writing an empty list replaces old
// contents with an empty file.
TEST(TraceLog, WritesEveryLineAndReplacesTheFile) {
    velkarotest::TempFolder folder;
    const std::string path = folder.write("log.txt", "old contents that must go\n");
    ASSERT_TRUE(writeTraceLog(path, {"", "CButtonConditionDlg::CButtonConditionDlg", "filter = normal"}));
    EXPECT_EQ(contents(path), "\nCButtonConditionDlg::CButtonConditionDlg\nfilter = normal\n");
    ASSERT_TRUE(writeTraceLog(path, {}));
    EXPECT_EQ(contents(path), "");
}

TEST(TraceLog, UnwritablePlaceReportsFalse) {
    velkarotest::TempFolder folder;
    // A missing parent folder and a path that is itself a folder both make the write fail with
    // false.
    EXPECT_FALSE(writeTraceLog(folder.path() + "/missing/log.txt", {"line"}));
    EXPECT_FALSE(writeTraceLog(folder.path(), {"line"}));
}

}  // namespace
