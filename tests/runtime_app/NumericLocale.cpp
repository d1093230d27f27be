/*
 * Switches the C library's LC_NUMERIC to the named locale, trying the build's locale folder first
 * and then the system's, and counts it in force only if the decimal point then reads ","; "C"
 * changes nothing and counts as in force.
 */
#include "tests/runtime_app/NumericLocale.h"

#include <QLocale>
#include <clocale>
#include <cstdlib>
#include <string>

NumericLocale::NumericLocale(const char* name)
{
    if (std::string(name) == "C") {
        active_ = true;
        return;
    }
#ifdef VELKARO_TEST_LOCALES
    setenv("LOCPATH", VELKARO_TEST_LOCALES, 1);
#endif
    if (std::setlocale(LC_NUMERIC, name) == nullptr) {
        unsetenv("LOCPATH");
        if (std::setlocale(LC_NUMERIC, name) == nullptr)
            return;
    }
    active_ = std::string(std::localeconv()->decimal_point) == ",";
    // Set whenever the C switch succeeded, even when active_ stayed false.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

NumericLocale::~NumericLocale()
{
    // Runs even after an early return, so both locales always end at "C".
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}
