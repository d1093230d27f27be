/*
 * Fills the record from a global_config file. filter_params gives up to four floats read one after
 * another from one text; any other child whose name matches a scale key sets the float that the
 * key's member pointer names. Children with other names are ignored, and a text with no number
 * leaves its field unchanged. A file that fails to parse changes nothing and returns 1.
 */
#include "engine/core/GlobalParams.h"

#include <vector>

#include "platform/tavrin_utils/NumberText.h"
#include "xml/tavrinXML.h"

namespace {

// One float by formatted stream input; the field keeps its value when the
// text holds no number.
void readFloat(const std::string& text, float& field)
{
    size_t pos = 0;
    float value = 0.0f;
    if (tavrinUtils::streamReadFloat(text, pos, value))
        field = value;
}

// Pairs an element name with a pointer to the float member it sets, so one loop serves every scale
// key.
struct ScaleKey {
    const char* name;
    float GlobalParams::*field;
};

const ScaleKey kScaleKeys[] = {
    {"tilt_gesture_pitch_offset", &GlobalParams::tilt_gesture_pitch_offset},
    {"gesture_scale", &GlobalParams::gesture_scale},
    {"mouselook_scale", &GlobalParams::mouselook_scale},
    {"wand_scale", &GlobalParams::wand_scale},
    {"freelook_scale", &GlobalParams::freelook_scale},
    {"freelook_mouselook_scale", &GlobalParams::freelook_mouselook_scale},
    {"hybrid_mouselook_scale", &GlobalParams::hybrid_mouselook_scale},
    {"hybrid_freelook_scale", &GlobalParams::hybrid_freelook_scale},
    {"akimbo_mouselook_scale", &GlobalParams::akimbo_mouselook_scale},
    {"akimbo_freelook_scale", &GlobalParams::akimbo_freelook_scale},
    {"dual_analog_scale", &GlobalParams::dual_analog_scale},
    {"dual_analog_mouselook_scale", &GlobalParams::dual_analog_mouselook_scale},
};

}  // namespace

int GlobalParams::readConfigFile(const std::string& path)
{
    std::vector<std::string> errors;
    tavrinXML::Node* root = tavrinXML::Parser::getInstance()->parseXMLfile(path, errors);
    if (!errors.empty() || root == nullptr) {
        delete root;
        return 1;
    }

    if (root->name == "global_config") {
        for (const tavrinXML::Node* child : root->children) {
            if (child->name == "filter_params") {
                // Four numbers in order; reading stops at the first one that
                // is missing, as a stream does once it has failed.
                size_t pos = 0;
                // pos carries on from number to number: "10 0.5" sets the first two values and
                // leaves the last two unchanged.
                for (float& value : filter_params) {
                    float read = 0.0f;
                    if (!tavrinUtils::streamReadFloat(child->text, pos, read))
                        break;
                    value = read;
                }
                // Skips the scale key search for this child.
                continue;
            }
            for (const ScaleKey& key : kScaleKeys) {
                if (child->name == key.name) {
                    // this->* picks the named member of this record; the first match ends the
                    // search.
                    readFloat(child->text, this->*(key.field));
                    break;
                }
            }
        }
    }

    delete root;
    return 0;
}
