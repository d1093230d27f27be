/*
 * Applies each widget's resize rule to its recorded rectangle: apply measures the container's
 * growth since the recorded size, and place turns each share into a pixel offset, choosing the
 * shrink rule separately for each axis whose growth is negative.
 */
#include "gui/AnchoredLayout.h"

#include <QWidget>

namespace {

int share(Share part, int growth) {
    switch (part) {
    // Integer division truncates toward zero: a growth of 5 gives 2, and a shrink of -5 gives -2.
    case Share::Half: return growth / 2;
    case Share::Full: return growth;
    case Share::None: break;
    }
    return 0;
}

}  // namespace

void AnchoredLayout::add(QWidget* widget, const QRect& rect, Rule rule) { add(widget, rect, rule, rule); }

void AnchoredLayout::add(QWidget* widget, const QRect& rect, Rule rule, Rule shrink) {
    entries_.push_back({widget, rect, rule, shrink});
    widget->setGeometry(rect);
}

QRect AnchoredLayout::place(const QRect& recorded, Rule rule, int dx, int dy) {
    return QRect(recorded.x() + share(rule.right, dx), recorded.y() + share(rule.down, dy),
                 recorded.width() + share(rule.wider, dx), recorded.height() + share(rule.taller, dy));
}

QRect AnchoredLayout::place(const QRect& recorded, Rule rule, Rule shrink, int dx, int dy) {
    const Rule across = dx < 0 ? shrink : rule;
    const Rule down = dy < 0 ? shrink : rule;
    // Horizontal fields come from across and vertical ones from down, so a container wider but
    // shorter than recorded uses the growth rule for x and width and the shrink rule for y and
    // height.
    return place(recorded, {across.right, down.down, across.wider, down.taller}, dx, dy);
}

void AnchoredLayout::apply(QSize current) const {
    if (recorded_.height() == 0) return;
    const int dx = current.width() - recorded_.width();
    const int dy = current.height() - recorded_.height();
    for (const Entry& entry : entries_) {
        entry.widget->setGeometry(place(entry.rect, entry.rule, entry.shrink, dx, dy));
    }
}
