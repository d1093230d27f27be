// Places child widgets by resize rules: each widget keeps the rectangle it
// was recorded with, moved and grown by none, half or all of the growth of
// its container since the recording (halves truncated toward zero). Windows
// whose controls move by such rules use it instead of a Qt layout, so the
// rules hold to the pixel.
//
// Below the recorded size a widget may follow a rule of its own (its shrink
// rule): rules made for growing can push neighbours into each other when
// they run backwards, so a window that may be smaller than its recorded size
// says how each control gives way.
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
    // rule on later calls of apply(): `rule` where the container is larger
    // than recorded, `shrink` (across and down on their own) where it is
    // smaller; without a shrink rule the growth rule runs backwards.
    void add(QWidget* widget, const QRect& rect, Rule rule = {});
    void add(QWidget* widget, const QRect& rect, Rule rule, Rule shrink);

    // Places every widget for the container's new size.
    void apply(QSize current) const;

    // The rectangle the rule gives for a growth of dx, dy.
    static QRect place(const QRect& recorded, Rule rule, int dx, int dy);
    // The same with the shrink rule's shares where dx or dy is negative.
    static QRect place(const QRect& recorded, Rule rule, Rule shrink, int dx, int dy);

private:
    struct Entry {
        QWidget* widget;
        QRect rect;
        Rule rule;
        Rule shrink;
    };
    std::vector<Entry> entries_;
    QSize recorded_;
};
