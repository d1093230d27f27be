// Places child widgets by resize rules: each widget keeps the rectangle it
// was recorded with, moved and grown by none, half or all of the growth of
// its container since the recording (halves truncated toward zero). Windows
// whose controls move by such rules use it instead of a Qt layout, so the
// rules hold to the pixel.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

enum class Share { None, Half, Full };

// How one widget follows the growth of its container.
struct ResizeRule {
    Share right = Share::None;   // moved right by
    Share down = Share::None;    // moved down by
    Share wider = Share::None;   // made wider by
    Share taller = Share::None;  // made taller by
};

class AnchoredLayout {
public:
    using Rule = ResizeRule;

    // The container's size the rectangles belong to. Until it is set (or
    // while its height is 0) apply() leaves every widget alone.
    void setRecordedSize(QSize size) { recorded_ = size; }
    QSize recordedSize() const { return recorded_; }

    // Records the widget at the rectangle, places it there and applies the
    // rule on later calls of apply().
    void add(QWidget* widget, const QRect& rect, Rule rule = {});

    // Places every widget for the container's new size.
    void apply(QSize current) const;

    // The rectangle the rule gives for a growth of dx, dy.
    static QRect place(const QRect& recorded, Rule rule, int dx, int dy);

private:
    struct Entry {
        QWidget* widget;
        QRect rect;
        Rule rule;
    };
    std::vector<Entry> entries_;
    QSize recorded_;
};
