#include "editor/dialogs/actions/CClickGridPosButton.h"

#include "editor/dialogs/actions/ActionControlIds.h"
#include "gui/ControlIdentity.h"

#include <QMouseEvent>

#include <string>

namespace velkaro::editor {

CClickGridPosButton::CClickGridPosButton(int index, QWidget* editor) : QPushButton(editor), m_index(index) {
    identify(this, ("marker_" + std::to_string(index)).c_str(), actionids::kFirstMarker + index);
    setAutoDefault(false);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(kSize, kSize);
    setMouseTracking(true);
    // Seen on light and dark pictures alike.
    setStyleSheet(QStringLiteral("QPushButton { background: #ff6a3d; border: 1px solid #1e1e1e; }"));
}

QPoint CClickGridPosButton::clickPoint() const {
    return m_releasedByMouse ? m_releasePoint : pos() + QPoint(kSize / 2, kSize / 2);
}

void CClickGridPosButton::centreOn(QPoint point) { move(point - QPoint(kSize / 2, kSize / 2)); }

void CClickGridPosButton::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMovedOver(m_index, mapToParent(event->position().toPoint()));
    QPushButton::mouseMoveEvent(event);
    // The move was the marker's: passed on, it would reach the editor as a
    // move away from every marker.
    event->accept();
}

void CClickGridPosButton::mouseReleaseEvent(QMouseEvent* event) {
    // The click (emitted from here) reads the point.
    m_releasedByMouse = true;
    m_releasePoint = mapToParent(event->position().toPoint());
    QPushButton::mouseReleaseEvent(event);
    m_releasedByMouse = false;
}

}  // namespace velkaro::editor
