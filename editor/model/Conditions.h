// The eleven condition kinds of the editor, one class per condition keyword.
#pragma once

#include "editor/model/CZVKCondition.h"

namespace velkaro::editor {

// Ends in public:, so every member a class declares after the macro is public. getHelpText is
// static and returns the help sentence of the kind record.
#define VELKARO_CONDITION_KIND(Class)                                             \
public:                                                                           \
    Class();                                                                      \
    static std::unique_ptr<Class> createFromXML(const tavrinXML::Node& element);  \
    std::unique_ptr<CZVKCondition> clone() const override;                        \
    static std::string getHelpText();

// The button is the shared which text.
class ButtonCondition : public CZVKCondition {
    // No own getters or setters: kButton passes an empty key list.
    VELKARO_CONDITION_KIND(ButtonCondition)
};

class JoystickCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(JoystickCondition)
    std::string getDirection() const;
    void setDirection(const std::string& text);
    std::string getDeadZone() const;
    void setDeadZone(const std::string& text);
};

class TriggerCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(TriggerCondition)
    // "-1" stands for the engine's own threshold.
    std::string getThreshold() const;
    void setThreshold(const std::string& text);

protected:
    // Takes an action child whose press word setFilterFromPressWord accepts; any other child
    // returns false.
    bool readSpecialChild(const tavrinXML::Node& child) override;
};

class TiltGestureCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(TiltGestureCondition)
    std::string getDirection() const;
    void setDirection(const std::string& text);
    std::string getAngle() const;
    void setAngle(const std::string& text);
    std::string getDisableExclusiveCheck() const;
    void setDisableExclusiveCheck(const std::string& text);
};

// The activating button is the shared which text ("trigger" or empty for the
// trigger); its controller is the button controller.
class PointGestureCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(PointGestureCondition)
    std::string getDirection() const;
    void setDirection(const std::string& text);
    std::string getDeadZone() const;
    void setDeadZone(const std::string& text);
    // Holds the text stored by the button's controller child and by controllerRead.
    std::string getButtonController() const;
    void setButtonController(const std::string& text);
    // Overridden so that clones and copies carry the kept button children along with the base
    // state.
    void copyFrom(const CZVKCondition& other) override;

protected:
    bool readSpecialChild(const tavrinXML::Node& child) override;
    // Writes the button element first, then hands the remaining own elements to the base.
    void writeOwnElements(tavrinXML::Node& element) const override;
    // The engine's controller key sets the button's controller as well.
    void controllerRead(const std::string& text) override;

private:
    // Children of the button element the engine refuses, kept for the file.
    CarriedElements m_buttonKept;
};

class VelocityGestureCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(VelocityGestureCondition)
    std::string getDirection() const;
    void setDirection(const std::string& text);
    std::string getVelocity() const;
    void setVelocity(const std::string& text);
    std::string getOffset() const;
    void setOffset(const std::string& text);
};

class BindingCheckCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(BindingCheckCondition)
    std::string getName() const;
    void setName(const std::string& text);
    std::string getInterval() const;
    void setInterval(const std::string& text);
};

// No own keys or accessors; kMouseEnabled has an empty key list.
class MouseEnabledCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(MouseEnabledCondition)
};

class DistanceToBaseCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(DistanceToBaseCondition)
    std::string getDistance() const;
    void setDistance(const std::string& text);
    std::string getAxis() const;
    void setAxis(const std::string& text);
};

// Uses the same key rules as DistanceToBaseCondition.
class DistanceBetweenControllersCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(DistanceBetweenControllersCondition)
    std::string getDistance() const;
    void setDistance(const std::string& text);
    std::string getAxis() const;
    void setAxis(const std::string& text);
};

class KeypressCondition : public CZVKCondition {
    VELKARO_CONDITION_KIND(KeypressCondition)
    std::string getKey() const;
    // Reads and writes the which element, position 0 of kKeypressKeys.
    void setKey(const std::string& text);
};

#undef VELKARO_CONDITION_KIND

}  // namespace velkaro::editor
