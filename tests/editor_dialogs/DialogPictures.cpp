/*
 * Sets a fixed look for the picture programs and saves window grabs as image files. Failures to
 * write are reported on standard error.
 */
#include "tests/editor_dialogs/DialogPictures.h"

#include "gui/ToolTips.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <clocale>
#include <cstdio>

namespace dialogtest {

void setUpPictureLook() {
    // The "C" numeric locale makes C formatting use a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setStyle(new ToolTipTimingStyle(QStringLiteral("Fusion")));
}

bool savePicture(const QImage& picture, const QString& file) {
    if (picture.save(file)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    return false;
}

bool saveShown(QWidget& shown, const QString& file) {
    shown.show();
    if (!QTest::qWaitForWindowExposed(&shown)) return false;
    // After exposure, events get 150 ms more to run before the window is grabbed.
    QTest::qWait(150);
    const bool saved = savePicture(shown.grab().toImage(), file);
    shown.hide();
    return saved;
}

}  // namespace dialogtest
