#include "tests/qt_support/ShowRecorder.h"

#include <QEvent>

namespace qttest {

ShowRecorder::ShowRecorder(QWidget& watched) : watched_(&watched)
{
    watched.installEventFilter(this);
}

ShowRecorder::~ShowRecorder()
{
    if (watched_ != nullptr)
        watched_->removeEventFilter(this);
}

bool ShowRecorder::eventFilter(QObject* watched, QEvent* event)
{
    // Spontaneous show and hide events come from the window system (a
    // window iconified and restored); only the widget's own are counted.
    if (watched == watched_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show)
            ++shows_;
        else if (event->type() == QEvent::Hide)
            ++hides_;
    }
    return false;
}

}  // namespace qttest
