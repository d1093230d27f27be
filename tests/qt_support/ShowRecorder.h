// Records a widget's show and hide events as they happen, so a test can say
// that a window was shown even when it was hidden again before the test
// looked: a window that is up for a moment is never caught by asking
// isVisible() now and then.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qttest {

class ShowRecorder : public QObject {
public:
    explicit ShowRecorder(QWidget& watched);
    ~ShowRecorder() override;

    int shows() const { return shows_; }
    int hides() const { return hides_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> watched_;
    int shows_ = 0;
    int hides_ = 0;
};

}  // namespace qttest
