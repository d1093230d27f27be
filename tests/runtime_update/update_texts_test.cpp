// The pure pieces of the update check: version comparison, the version
// file's line, the progress text and the judgement of installer addresses.
#include <gtest/gtest.h>

#include <string>

#include "runtime/update/InstallerAddress.h"
#include "runtime/update/UpdateProgressText.h"
#include "runtime/update/VersionFile.h"
#include "runtime/update/VersionText.h"
#include "tests/qt_support/QtPrinters.h"

namespace {

struct VersionCase {
    const char* offered;
    const char* own;
    int expected;  // sign of the comparison
};

TEST(VersionText, ComparesPartByPartAsNumbers)
{
    const VersionCase cases[] = {
        {"2.0.0.10000", "2.0.0.9999", 1},
        {"2.0.0.9999", "2.0.0.10000", -1},
        {"2.0.1.0", "2.0.0.3545", 1},
        {"2.0.0.3545", "2.0.0.3545", 0},
        {"10.0.0.1", "9.0.0.1", 1},
        {"2.1", "2.0.0.3545", 1},
        {"2.0", "2.0.0.0", 0},
        {"2.0.0.1", "2.0", 1},
        {"", "2.0.0.3545", -1},
        {"", "", 0},
        {"garbage", "0.0.0.0", 0},
        {"2.0.0.3546-beta", "2.0.0.3545", 1},
        {" 3.0", "2.9", 1},
        {"99999999999999999999999999.0", "18446744073709551615.0", 0},
        {"99999999999999999999999999.1", "18446744073709551615.0", 1},
        {"....", "0", 0},
    };
    for (const VersionCase& c : cases) {
        const int result = compareVersionTexts(c.offered, c.own);
        EXPECT_EQ((result > 0) - (result < 0), c.expected) << c.offered << " against " << c.own;
    }
}

struct LineCase {
    std::string contents;
    std::string version;
    std::string installer;
};

TEST(VersionFile, ReadsTheFirstLineAndSplitsAtTheFirstSemicolon)
{
    const LineCase cases[] = {
        {"2.0.1.0;https://h/velkaro2/Setup\n", "2.0.1.0", "https://h/velkaro2/Setup"},
        {"2.0.1.0;https://h/Setup\r\n2.0.2.0;https://h/Other\n", "2.0.1.0", "https://h/Setup"},
        {"2.0.1.0;https://h/Setup  \t\r", "2.0.1.0", "https://h/Setup"},
        {"2.0.0.3545;", "2.0.0.3545", ""},
        {"2.1", "2.1", ""},
        {"2.1;a;b", "2.1", "a;b"},
        {"", "", ""},
        {"\n2.1;x", "", ""},
        {std::string("2.\0\x01\xff;https://h/\0x", 18), std::string("2.\0\x01\xff", 5),
         std::string("https://h/\0x", 12)},
    };
    for (const LineCase& c : cases) {
        const VersionFileLine line = parseVersionFile(c.contents);
        EXPECT_EQ(line.version, c.version) << testing::PrintToString(c.contents);
        EXPECT_EQ(line.installer, c.installer) << testing::PrintToString(c.contents);
    }
}

TEST(VersionFile, AnEndlessLineIsReadWhole)
{
    const std::string contents = "2.0.1.0;" + std::string(1 << 20, 'x');
    const VersionFileLine line = parseVersionFile(contents);
    EXPECT_EQ(line.version, "2.0.1.0");
    EXPECT_EQ(line.installer.size(), size_t{1} << 20);
}

struct ProgressCase {
    long long bytes;
    long long total;
    int percent;
    const char* text;
};

TEST(UpdateProgressText, BarAndMegabytes)
{
    const ProgressCase cases[] = {
        {1090519, 10663951, 10, "1.04 MB of 10.17 MB"},
        {10663951, 10663951, 100, "10.17 MB of 10.17 MB"},
        {0, 5000, 0, "0.00 MB of 0.00 MB"},
        {2999, 3000, 99, "0.00 MB of 0.00 MB"},
        {6000, 3000, 100, "0.01 MB of 0.00 MB"},
        {3145728, 0, -1, "3.00 MB"},
        {3145728, -1, -1, "3.00 MB"},
        {-5, 100, 0, "0.00 MB of 0.00 MB"},
    };
    for (const ProgressCase& c : cases) {
        const UpdateProgressText progress = describeUpdateProgress(c.bytes, c.total);
        EXPECT_EQ(progress.percent, c.percent) << c.bytes << " of " << c.total;
        EXPECT_EQ(progress.text, c.text) << c.bytes << " of " << c.total;
    }
}

struct AddressCase {
    const char* text;
    InstallerAddress::Kind kind;
};

TEST(InstallerAddress, OnlyHttpsOnTheUpdateHostIsFetched)
{
    using Kind = InstallerAddress::Kind;
    const AddressCase cases[] = {
        {"https://update.tavrin.example/velkaro2/VelkaroSetup", Kind::Accepted},
        {"https://UPDATE.tavrin.example:8443/velkaro2/Setup?x=1", Kind::Accepted},
        {"https://update.tavrin.example/../../etc/passwd", Kind::Accepted},
        {"", Kind::ProductPage},
        {"VelkaroSetup.exe", Kind::ProductPage},
        {"..\\..\\evil", Kind::ProductPage},
        {"http://update.tavrin.example/velkaro2/Setup", Kind::Refused},
        {"ftp://update.tavrin.example/Setup", Kind::Refused},
        {"file:///etc/passwd", Kind::Refused},
        {"https://evil.example/velkaro2/Setup", Kind::Refused},
        {"https://update.tavrin.example.evil.example/Setup", Kind::Refused},
        {"https://user:secret@update.tavrin.example/Setup", Kind::Refused},
        {"../../bin/sh", Kind::Refused},
        {"/usr/bin/xterm", Kind::Refused},
        {"https://update.tavrin.example/a b", Kind::Refused},
        {"https:/\x01/update.tavrin.example/x", Kind::Refused},
    };
    for (const AddressCase& c : cases) {
        const InstallerAddress address = judgeInstallerAddress(QString::fromUtf8(c.text), "update.tavrin.example");
        EXPECT_EQ(address.kind, c.kind) << c.text;
        if (address.kind == Kind::Refused) {
            EXPECT_FALSE(address.reason.isEmpty()) << c.text;
        }
    }
}

TEST(InstallerAddress, NoUpdateHostRefusesEveryAddress)
{
    EXPECT_EQ(judgeInstallerAddress("https://update.tavrin.example/Setup", QString()).kind,
              InstallerAddress::Kind::Refused);
}

}  // namespace
