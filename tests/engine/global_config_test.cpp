// Reading the global configuration file into the tuning record and handing
// the position filter to the device.
#include "EngineTestSupport.h"

#include "engine/core/GlobalParams.h"

namespace enginetest {
namespace {

// The four filter numbers in the order tavrinGetFilterParams fills them, so a read of the device
// compares field by field with filter_params[0] to [3].
struct FilterValues {
    float nearRange, nearValue, farRange, farValue;
};

// Reads what the device holds at this moment; tests call it after a read to see whether the engine
// handed its filter over.
FilterValues deviceFilter()
{
    FilterValues f{};
    tavrinGetFilterParams(&f.nearRange, &f.nearValue, &f.farRange, &f.farValue);
    return f;
}

// Each test starts with the device filter at 11, 0.11, 22, 0.22, values that no document in this
// file sets.
class GlobalConfigTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The device's filter moves away from what the engine read at
        // construction, so a hand-over back to the device shows.
        tavrinSetFilterParams(11.0f, 0.11f, 22.0f, 0.22f);
    }
};

// A file that cannot be opened returns 1, leaves the record as it was and hands nothing to the
// device, which keeps 11.
TEST_F(GlobalConfigTest, MissingFileChangesNothing)
{
    // A copy, not a reference: after refers to the same record, so comparing two references would
    // pass whatever the read did.
    const GlobalParams before = *engine->getGlobalParams();
    EXPECT_EQ(engine->readGlobalConfigFile(folder.path() + "/missing.xml"), 1);
    const GlobalParams& after = *engine->getGlobalParams();
    EXPECT_FLOAT_EQ(after.wand_scale, before.wand_scale);
    EXPECT_FLOAT_EQ(after.filter_params[0], before.filter_params[0]);
    EXPECT_FLOAT_EQ(deviceFilter().nearRange, 11.0f);
}

TEST_F(GlobalConfigTest, ReadsValuesAndHandsTheFilterToTheDevice)
{
    struct Case {
        const char* name;
        const char* document;
        // Expected values after reading; NAN-free: every field listed.
        float wand, mouselook, freelook, dualAnalog, gesture, pitchOffset;
        float filter[4];
    };
    // The record as constructed; f0 to f3 are the expected filter in every case whose document
    // does not set filter_params.
    const GlobalParams start = *engine->getGlobalParams();
    const float f0 = start.filter_params[0], f1 = start.filter_params[1], f2 = start.filter_params[2],
                f3 = start.filter_params[3];
    // Worked cases: " 5 0.5 x" sets the first two filter numbers and stops at x, keeping f2 and
    // f3; "1.5abc" reads as 1.5; the second mouselook_scale, 4, overrides 3; Wand_scale with a
    // capital is not wand_scale, so wand stays 1; "fast" and a root other than global_config
    // change nothing but still return 0.
    const Case cases[] = {
        {"only wand_scale", "<global_config><wand_scale>2.5</wand_scale></global_config>",
         2.5f, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, {f0, f1, f2, f3}},
        {"filter", "<global_config><filter_params>100 0.9 400 0.1</filter_params></global_config>",
         1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, {100.0f, 0.9f, 400.0f, 0.1f}},
        {"filter with two numbers", "<global_config><filter_params> 5 0.5 x</filter_params></global_config>",
         1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, {5.0f, 0.5f, f2, f3}},
        {"several keys, the later one wins",
         "<global_config><mouselook_scale>3</mouselook_scale><freelook_scale>0.5</freelook_scale>"
         "<dual_analog_scale>7</dual_analog_scale><gesture_scale>1.5abc</gesture_scale>"
         "<tilt_gesture_pitch_offset>  0.25</tilt_gesture_pitch_offset>"
         "<mouselook_scale>4</mouselook_scale><Wand_scale>9</Wand_scale></global_config>",
         1.0f, 4.0f, 0.5f, 7.0f, 1.5f, 0.25f, {f0, f1, f2, f3}},
        {"text that is no number leaves the value", "<global_config><wand_scale>fast</wand_scale></global_config>",
         1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, {f0, f1, f2, f3}},
        {"other root", "<settings><wand_scale>2.5</wand_scale></settings>",
         1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 0.0f, {f0, f1, f2, f3}},
    };

    // The record and the device filter are both reset before each case, so nothing carries over
    // from an earlier case and the hand-over back to the device shows even when the filter is
    // unchanged.
    for (const Case& c : cases) {
        *engine->getGlobalParams() = start;
        tavrinSetFilterParams(11.0f, 0.11f, 22.0f, 0.22f);
        const std::string path = folder.write("global.xml", c.document);

        // 0 for every case here, including documents that set nothing.
        EXPECT_EQ(engine->readGlobalConfigFile(path), 0) << c.name;
        const GlobalParams& p = *engine->getGlobalParams();
        EXPECT_FLOAT_EQ(p.wand_scale, c.wand) << c.name;
        EXPECT_FLOAT_EQ(p.mouselook_scale, c.mouselook) << c.name;
        EXPECT_FLOAT_EQ(p.freelook_scale, c.freelook) << c.name;
        EXPECT_FLOAT_EQ(p.dual_analog_scale, c.dualAnalog) << c.name;
        EXPECT_FLOAT_EQ(p.gesture_scale, c.gesture) << c.name;
        EXPECT_FLOAT_EQ(p.tilt_gesture_pitch_offset, c.pitchOffset) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(p.filter_params[i], c.filter[i]) << c.name << " filter " << i;

        // The device gets the record's filter, changed or not.
        const FilterValues device = deviceFilter();
        EXPECT_FLOAT_EQ(device.nearRange, c.filter[0]) << c.name;
        EXPECT_FLOAT_EQ(device.nearValue, c.filter[1]) << c.name;
        EXPECT_FLOAT_EQ(device.farRange, c.filter[2]) << c.name;
        EXPECT_FLOAT_EQ(device.farValue, c.filter[3]) << c.name;
    }
}

}  // namespace
}  // namespace enginetest
