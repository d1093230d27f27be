// What the editor's picture programs share: the look they draw in, and
// saving a window's picture once it is on the screen.
#pragma once

class QImage;
class QString;
class QWidget;

namespace dialogtest {

// Numbers with a decimal point and the Fusion style with the tool tips'
// timing. Call it once the QApplication is made.
void setUpPictureLook();

// Saves the picture into the file; false, with a line naming the file on
// standard error, when the file cannot be written (a folder that does not
// exist, say).
bool savePicture(const QImage& picture, const QString& file);

// Shows the window, waits until it is drawn, saves its picture into the file
// and hides it again. False when it was not shown, or (with a message) when
// the file cannot be written.
bool saveShown(QWidget& shown, const QString& file);

}  // namespace dialogtest
