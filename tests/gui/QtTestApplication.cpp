/*
 * Makes a QApplication only when none exists; static argc and argv outlive it.
 */
#include "tests/gui/QtTestApplication.h"

#include <QApplication>

void ensureQtApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "velkaro_gui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}
