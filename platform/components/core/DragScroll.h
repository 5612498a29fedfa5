#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QScrollBar;
class QWidget;

namespace platform {

// Scrolling by a press and drag on what a scrolling component shows: once the pointer has
// moved the platform's drag distance in a direction that can scroll, the press is let go
// without a click and the moves scroll the content with the pointer.
class DragScroll : public QObject {
public:
    struct Area {
        std::function<QPoint()> position;                  // the scroll position now, in pixels
        std::function<void(const QPoint&)> scrollTo;       // the component clamps it
        std::function<Qt::Orientations()> scrollable;      // the directions that can move now

        // The positions of scroll bars, either of which may be null: a direction can move
        // while its bar has a range.
        static Area ofBars(QScrollBar* horizontal, QScrollBar* vertical);
    };

    DragScroll(QWidget* owner, Area area);

    // Watches presses on `w`, on what it holds and on what is added to it later.
    void watch(QWidget* w);
    bool isDragging() const { return m_dragging; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cancelPress();

    QWidget* m_owner;
    Area m_area;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    QPoint m_pressPosition;
    QPointer<QWidget> m_pressTarget;
    bool m_cancelling = false;
};

} // namespace platform
