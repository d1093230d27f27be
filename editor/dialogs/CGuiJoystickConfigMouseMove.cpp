/*
 * Builds the mouse-move panel of the joystick dialog: four ruled number boxes down the left, three
 * more in a Quick Turn group, and an Allow Conditions check box. Each box has a caption to its
 * right and is filled from the settings given at construction. The getters read a box's number
 * text when the owner calls them, so the panel keeps no copy of those values. Only the check box's
 * state is kept, as text changed on each click.
 */
#include "editor/dialogs/CGuiJoystickConfigMouseMove.h"

#include "editor/dialogs/RuledNumberBox.h"
#include "gui/ControlIdentity.h"
#include "gui/DialogUnits.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace velkaro::editor {
namespace {

// No bounds; a result below zero becomes 0.000 on a step and on leaving.
constexpr NumberFieldRule kNotNegative{0.005f, {}, {}, true, "0.000", "0.000"};
// No bounds; negative values stay.
constexpr NumberFieldRule kSigned{0.005f, {}, {}, true, nullptr, nullptr};
// Within 0 to 1.
constexpr NumberFieldRule kFraction{0.005f, {0.0f, 1.0f}, {0.0f, 1.0f}, true, nullptr, nullptr};

QString text(const std::string& narrow) { return QString::fromStdString(narrow); }

}  // namespace

CGuiJoystickConfigMouseMove::CGuiJoystickConfigMouseMove(const JoystickSettings& settings, QWidget* parent)
    : QWidget(parent), m_allowTestConditions(settings.allowTestConditions) {
    setObjectName(QStringLiteral("MouseMovePanel"));
    const DialogUnits units(font());
    // The lambda makes one box under owner, names and numbers it, fills it with the value text and
    // puts a caption 4 dialog units to its right, with the box as the caption's buddy.
    const auto field = [&](QWidget* owner, const NumberFieldRule& rule, const char* name, int id,
                           const std::string& value, const char* caption, QRect box) {
        auto* field = identify(new RuledNumberBox(rule, owner), name, id);
        field->setText(text(value));
        field->setGeometry(box);
        auto* label = identify(new QLabel(QString::fromLatin1(caption), owner),
                               (std::string(name) + "Label").c_str(), kStaticControlId);
        // Inside the Quick Turn group the caption ends at the group's frame.
        const int left = box.right() + units.x(4);
        // On the panel a caption is 70 units wide. Inside the group it is cut to what fits before
        // a 4-unit margin at the group's right edge: with a box ending near 58 units in a 125-unit
        // group, min(70, 125 − 62 − 4) gives about 59 units.
        const int width = owner == this ? units.x(70) : std::min(units.x(70), owner->width() - left - units.x(4));
        label->setGeometry(left, box.top(), width, box.height());
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setBuddy(field);
        return field;
    };

    m_speed = field(this, kNotNegative, "speed", 1330, settings.motionMultiplier, "Speed", units.rect(7, 8, 50, 14));
    m_exponent =
        field(this, kNotNegative, "exponent", 1331, settings.exponent, "Exponent", units.rect(7, 30, 50, 14));
    m_horizontal = field(this, kSigned, "horizontalMultiplier", 1332, settings.horizSensitivity,
                         "Horizontal Multiplier", units.rect(7, 52, 50, 14));
    m_vertical = field(this, kSigned, "verticalMultiplier", 1333, settings.vertSensitivity, "Vertical Multiplier",
                       units.rect(7, 74, 50, 14));

    auto* quickTurn = identify(new QGroupBox(QStringLiteral("Quick Turn"), this), "quickTurn", kStaticControlId);
    // The group's geometry is set before its boxes are made, because each caption's width inside
    // it is read from owner->width().
    quickTurn->setGeometry(units.rect(140, 2, 125, 92));
    // The Quick Turn rects are relative to the group, which is their parent.
    m_quickTurnSpeed = field(quickTurn, kNotNegative, "quickTurnSpeed", 1334, settings.quickTurnMult, "Speed",
                             units.rect(8, 16, 50, 14));
    m_quickTurnTime = field(quickTurn, kNotNegative, "quickTurnTime", 1335, settings.quickTurnAccel, "Time",
                            units.rect(8, 40, 50, 14));
    // The quick-turn dead zone uses the 0-to-1 rule, where the other quick-turn boxes only keep
    // results from going below zero.
    m_quickTurnDeadZone = field(quickTurn, kFraction, "quickTurnDeadZone", 1336, settings.quickTurnStart,
                                "Dead Zone", units.rect(8, 64, 50, 14));

    m_allow = identify(new QCheckBox(QStringLiteral("Allow Conditions "), this), "allowConditions", 1337);
    m_allow->setGeometry(units.rect(7, 100, 120, 10));
    // Only the exact text "true" checks the box, while m_allowTestConditions keeps the text it was
    // given (e.g. "1") until the first click replaces it with "true" or "false".
    m_allow->setChecked(settings.allowTestConditions == "true");
    // clicked fires only on user toggles, not on the setChecked above, so the opening text stays
    // as it was until the user clicks.
    connect(m_allow, &QCheckBox::clicked, this,
            [this](bool checked) { m_allowTestConditions = checked ? "true" : "false"; });
    // The size is only a starting one: the joystick dialog sets the panel's geometry after making
    // it.
    resize(units.size(kWidth, kHeight));
}

// Each getter returns the box's number text at the time of the call, so it should be called after
// any typed text has been committed.
std::string CGuiJoystickConfigMouseMove::getMotionMultiplier() const { return m_speed->numberText(); }
std::string CGuiJoystickConfigMouseMove::getExponent() const { return m_exponent->numberText(); }
std::string CGuiJoystickConfigMouseMove::getVertSensitivity() const { return m_vertical->numberText(); }
std::string CGuiJoystickConfigMouseMove::getHorizSensitivity() const { return m_horizontal->numberText(); }
// The Time box feeds quickTurnAccel and the Speed box quickTurnMult, the same fields they were
// filled from in the constructor.
std::string CGuiJoystickConfigMouseMove::getQuickTurnAccel() const { return m_quickTurnTime->numberText(); }
std::string CGuiJoystickConfigMouseMove::getQuickTurnMult() const { return m_quickTurnSpeed->numberText(); }
std::string CGuiJoystickConfigMouseMove::getQuickTurnStart() const { return m_quickTurnDeadZone->numberText(); }

}  // namespace velkaro::editor
