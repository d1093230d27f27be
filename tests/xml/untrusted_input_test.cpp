// Hostile documents: entity expansion bombs, external entities, external
// DTDs and network addresses must neither grow the tree nor reach out.
#include "tests/xml/XmlTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

using xmltest::parseFile;
using xmltest::TempFolder;
using xmltest::treeContains;

long maxResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::string repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Ten levels of entities, each referring ten times to the one below: fully
// expanded, "lol" would appear 10^10 times.
std::string nestedBomb() {
    std::string doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol0 \"lol\">\n";
    for (int level = 1; level <= 10; ++level) {
        doc += " <!ENTITY lol" + std::to_string(level) + " \"" + repeat("&lol" + std::to_string(level - 1) + ";", 10) +
               "\">\n";
    }
    doc += "]>\n<lolz><a>" + repeat("&lol10;", 1000) + "</a><b>x</b></lolz>\n";
    return doc;
}

// One plain entity of 1000 characters referenced 20000 times.
std::string flatBomb() {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE r [ <!ENTITY e \"" + std::string(1000, 'L') + "\"> ]>\n<r><a>" +
           repeat("&e;", 20000) + "</a><b>y&e;</b></r>\n";
}

struct BombCase {
    const char* label;
    std::string (*document)();
    const char* expandedPiece;
    const char* tree;  // expected when the document loads
    bool mustLoad;     // libxml2 refuses deep nesting as a reference loop
};

class EntityBomb : public testing::TestWithParam<BombCase> {};

TEST_P(EntityBomb, LoadsInBoundedTimeAndMemoryWithoutExpansion) {
    TempFolder folder;
    const std::string path = folder.write("bomb.zvk", GetParam().document());
    const long memoryBefore = maxResidentKilobytes();
    const auto start = std::chrono::steady_clock::now();

    auto result = parseFile(path);

    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 5.0);
    EXPECT_LT(maxResidentKilobytes() - memoryBefore, 200 * 1024);
    if (GetParam().mustLoad) {
        ASSERT_NE(result.root, nullptr) << testing::PrintToString(result.errors);
    }
    if (result.root) {
        EXPECT_FALSE(treeContains(*result.root, GetParam().expandedPiece));
        EXPECT_EQ(xmltest::describe(*result.root), GetParam().tree);
    } else {
        EXPECT_EQ(result.errors.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, EntityBomb,
                         testing::Values(BombCase{"nested", nestedBomb, "lol", R"(lolz""{a"",b"x"})", false},
                                         BombCase{"flat", flatBomb, "LLLL", R"(r""{a"",b"y"})", true}),
                         [](const testing::TestParamInfo<BombCase>& info) { return std::string(info.param.label); });

// The parser's work on one start tag grows with the square of its attribute
// count (this one would take hours): the tag is refused before the parser
// builds it, at once.
TEST(ManyAttributes, AStartTagWithFarTooManyIsRefusedAtOnce) {
    std::string tag = "<a";
    for (int i = 0; i < 200000; ++i) tag += " a" + std::to_string(i) + "=\"\"";
    TempFolder folder;
    const std::string path = folder.write("attributes.zvk", tag + "/>\n");
    const auto start = std::chrono::steady_clock::now();

    auto result = parseFile(path);

    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
    EXPECT_EQ(result.root, nullptr);
}

// CPU seconds of this thread that reading the file takes, the least of three
// reads (a loaded machine only adds to a read).
double cpuSecondsToRead(const std::string& path) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e9;
    };
    double least = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double start = now();
        const auto result = parseFile(path);
        least = std::min(least, now() - start);
        EXPECT_NE(result.root, nullptr) << path;
    }
    return least;
}

// A document type that declares namespace declarations (xmlns...) with
// defaults for an element would have them added to every one of its tags:
// a file of nothing but such short tags reads as fast as the same file
// without them, at any size (here 64 kB and eight times that).
TEST(NamespaceDefaults, TagsOfAnElementWithDeclaredNamespacesReadAsFastAsWithout) {
    std::string declarations;
    for (int i = 0; i < 16; ++i) declarations += " xmlns:a" + std::to_string(i) + " CDATA 'urn:velkaro:a'";
    TempFolder folder;
    for (const int scale : {1, 8}) {
        const std::string tags = "<r>" + repeat("<u/>", 16000 * scale) + "</r>\n";
        const double plain = cpuSecondsToRead(folder.write("plain.xml", "<!DOCTYPE r>\n" + tags));
        const double defaults =
            cpuSecondsToRead(folder.write("defaults.xml", "<!DOCTYPE r [<!ATTLIST u" + declarations + ">]>\n" + tags));
        EXPECT_LT(defaults, 3 * plain + 0.005) << "scale " << scale;
    }
}

// Files that would break the document if they were ever read: loading them
// turns a good document into a failed one, so a tree proves they were not.
constexpr const char* kBrokenMarkup = "SECRET-MARKER <unclosed";

TEST(ExternalResources, LocalEntitiesAndDtdsAreNeverRead) {
    TempFolder folder;
    folder.write("secret.txt", kBrokenMarkup);
    folder.write("local.dtd", std::string("<!ENTITY fromdtd \"SECRET-MARKER\">\n") + kBrokenMarkup);
    const std::string path = folder.write(
        "doc.zvk",
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE a SYSTEM \"local.dtd\" [\n"
        "  <!ENTITY ext SYSTEM \"secret.txt\">\n"
        "  <!ENTITY abs SYSTEM \"file://" + folder.file("secret.txt") + "\">\n"
        "  <!ENTITY % pe SYSTEM \"local.dtd\">\n"
        "  %pe;\n"
        "]>\n"
        "<a><b>&ext;</b><c>&abs;</c><d>&fromdtd;</d><e>kept</e></a>\n");

    auto result = parseFile(path);
    ASSERT_NE(result.root, nullptr) << testing::PrintToString(result.errors);
    EXPECT_FALSE(treeContains(*result.root, "SECRET"));
    EXPECT_EQ(xmltest::describe(*result.root), R"(a""{b"",c"",d"",e"kept"})");
}

TEST(ExternalResources, NetworkIsNeverContacted) {
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 8), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string base = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));

    TempFolder folder;
    const std::string path = folder.write(
        "doc.zvk",
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE a SYSTEM \"" + base + "/x.dtd\" [\n"
        "  <!ENTITY net SYSTEM \"" + base + "/entity.txt\">\n"
        "  <!ENTITY % pe SYSTEM \"" + base + "/pe.dtd\">\n"
        "  %pe;\n"
        "]>\n"
        "<a>&net;<b>kept</b></a>\n");

    auto result = parseFile(path);
    ASSERT_NE(result.root, nullptr) << testing::PrintToString(result.errors);
    EXPECT_EQ(xmltest::describe(*result.root), R"(a""{b"kept"})");

    pollfd waiting{listener, POLLIN, 0};
    EXPECT_EQ(poll(&waiting, 1, 200), 0) << "a connection reached the listener";
    close(listener);
}

}  // namespace
