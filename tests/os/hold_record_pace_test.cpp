// The pace of the record of what an output holds, ticked every 5 ms as the
// engine ticks through patterns of holds: the record is written at most once
// in 50 ms, names every key, button and spare keycode that has been held for
// a gap and a tick, lets go of what was last held more than twice the time
// it stays named, and is removed when nothing was held that long.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "platform/os/HoldRecordPace.h"

namespace velkaro::os {
namespace {

using Holds = HoldRecordPace::Holds;
using std::chrono::milliseconds;

constexpr int kTickMs = 5;
constexpr int kGapMs = static_cast<int>(HoldRecordPace::kLeastGap.count());
constexpr int kNamedMs = static_cast<int>(HoldRecordPace::kNamedLately.count());

struct PaceCase {
    const char* name;
    int lastsMs;
    // What is held at a time (ms); nothing after lastsMs.
    std::function<Holds(int)> heldAt;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

Holds keys(std::initializer_list<int> keycodes) {
    Holds holds;
    for (int keycode : keycodes) holds.keys[static_cast<std::size_t>(keycode)] = true;
    return holds;
}

const PaceCase kPaceCases[] = {
    {"AKeyToggledEvery10ms", 5000, [](int ms) { return (ms / 10) % 2 == 0 ? keys({28}) : keys({}); }},
    // A new key every 10 ms, each held for 100 ms: always ten down, each
    // one new.
    {"ANewKeyEvery10ms", 5000,
     [](int ms) {
         Holds holds;
         for (int start = ms - ms % 10; start > ms - 100 && start >= 0; start -= 10)
             holds.keys[static_cast<std::size_t>(9 + (start / 10) % 240)] = true;
         return holds;
     }},
    {"AButtonHeldAWhileThenAKey", 4000,
     [](int ms) {
         Holds holds;
         if (ms < 1500) holds.buttons[1] = true;
         if (ms >= 1200 && ms < 1300) holds.keys[50] = true;
         return holds;
     }},
    // A text typed on spare keycodes: the keycodes are lent anew to other
    // characters every 30 ms, and each character is held for 20 ms.
    {"SpareKeycodesLentAnewEvery30ms", 3000,
     [](int ms) {
         Holds holds;
         const int character = ms / 30;
         holds.spareCount = 4;
         for (std::size_t i = 0; i < 4; ++i) {
             const auto keycode = static_cast<int>(200 + i);
             holds.spares[i] = {keycode, {static_cast<Keysym>(0x1000400 + character + static_cast<int>(i)), 0}};
         }
         if (ms % 30 < 20) holds.keys[static_cast<std::size_t>(200 + character % 4)] = true;
         return holds;
     }},
};

class HoldRecordPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(HoldRecordPaceTest, WritesAtMostOnceIn50msAndNamesWhatIsHeld) {
    const PaceCase& c = GetParam();
    HoldRecordPace pace;
    const HoldRecordPace::Clock::time_point start{std::chrono::hours(1)};
    Holds record;                        // what the record on the display says
    std::array<int, 256> keyHeldSince{};  // -1: not held
    std::array<int, 256> keyLastHeld{};
    keyHeldSince.fill(-1);
    keyLastHeld.fill(-1000000);
    std::array<int, 10> buttonHeldSince{};
    buttonHeldSince.fill(1000000);
    std::array<std::pair<SpareKeycodes::Levels, int>, 256> spareSince{};
    for (auto& entry : spareSince) entry.second = -1;
    int lastWriteMs = -1000000;
    int writes = 0;
    Holds before;
    const int endMs = c.lastsMs + 2 * kNamedMs + 2 * kGapMs;
    for (int ms = 0; ms <= endMs; ms += kTickMs) {
        const Holds now = ms < c.lastsMs ? c.heldAt(ms) : Holds{};
        if (now.keys != before.keys || now.buttons != before.buttons || now.spareCount != before.spareCount ||
            now.spares != before.spares)
            pace.hold(now);
        before = now;
        if (const Holds* written = pace.due(start + milliseconds(ms))) {
            ASSERT_GE(ms - lastWriteMs, kGapMs) << "at " << ms << " ms";
            record = *written;
            lastWriteMs = ms;
            ++writes;
        }
        for (std::size_t key = 0; key < 256; ++key) {
            if (!now.keys[key]) {
                keyHeldSince[key] = -1;
                continue;
            }
            keyLastHeld[key] = ms;
            if (keyHeldSince[key] < 0) keyHeldSince[key] = ms;
            // Held for a gap and a tick: named.
            if (ms - keyHeldSince[key] >= kGapMs + kTickMs) {
                ASSERT_TRUE(record.keys[key]) << "key " << key << " at " << ms << " ms";
            }
        }
        for (std::size_t key = 0; key < 256; ++key) {
            if (record.keys[key]) {
                ASSERT_LE(ms - keyLastHeld[key], 2 * kNamedMs + kGapMs) << "key " << key << " at " << ms << " ms";
            }
        }
        for (std::size_t button = 0; button < now.buttons.size(); ++button) {
            buttonHeldSince[button] = now.buttons[button] ? std::min(buttonHeldSince[button], ms) : 1000000;
            if (ms - buttonHeldSince[button] >= kGapMs + kTickMs) {
                ASSERT_TRUE(record.buttons[button]) << "button " << button << " at " << ms << " ms";
            }
        }
        for (std::size_t i = 0; i < now.spareCount; ++i) {
            const HoldRecordPace::Spare& spare = now.spares[i];
            auto& [levels, since] = spareSince[static_cast<std::size_t>(spare.keycode)];
            if (levels != spare.levels || since < 0) {
                levels = spare.levels;
                since = ms;
            }
            if (ms - since >= kGapMs + kTickMs) {
                ASSERT_TRUE(record.hasSpare(spare)) << "spare " << spare.keycode << " at " << ms << " ms";
            }
        }
    }
    EXPECT_FALSE(record.any()) << "the record outlived what it names";
    EXPECT_LE(writes, (c.lastsMs / 1000 + 1) * 20 + 2);
}

INSTANTIATE_TEST_SUITE_P(Patterns, HoldRecordPaceTest, ::testing::ValuesIn(kPaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkaro::os
