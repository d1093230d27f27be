// Checks shared by the tests of the runtime's windows.
#pragma once

class QWidget;

// Every control and caption inside the window (labels, buttons, sliders,
// lists, edit boxes, group boxes, number boxes) carries an object name and a
// control number.
void expectEveryControlIdentified(QWidget* window);
