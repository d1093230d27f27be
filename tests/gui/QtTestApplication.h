#pragma once

#include <ostream>

#include <QString>

// One QApplication for the Qt tests of a test program, made on first use
// (the tests run offscreen).
void ensureQtApplication();

// Lets test failures print Qt texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
