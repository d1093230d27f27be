// Switching a mouse pointer on and off with the system mouse settings, the
// rule every caller that switches a pointer follows.
#pragma once

class MousePointer;

// Saves and sets the system mouse settings unless the pointer is already on
// with its settings saved; then marks it on and just enabled.
void switchPointerOn(MousePointer* pointer);
// Restores the system mouse settings when the pointer was on or never saved
// them; then marks it off.
void switchPointerOff(MousePointer* pointer);
