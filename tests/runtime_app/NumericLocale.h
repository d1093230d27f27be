// A numeric locale for a test: the C library's LC_NUMERIC and Qt's default
// locale switched to German (decimal comma) for as long as the object lives,
// then back to "C". Where the system has no German locale, the build's own
// (tests/runtime_app/CMakeLists.txt) is used.
#pragma once

class NumericLocale {
public:
    // "C" or "de_DE.UTF-8".
    explicit NumericLocale(const char* name);
    ~NumericLocale();
    NumericLocale(const NumericLocale&) = delete;
    NumericLocale& operator=(const NumericLocale&) = delete;

    // The locale is in force (false when the system cannot give it).
    bool active() const { return active_; }

private:
    bool active_ = false;
};
