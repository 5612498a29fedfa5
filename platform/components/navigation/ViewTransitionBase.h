#pragma once

#include "platform/core/Class.h"
#include "platform/core/Object.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace platform {

// The directions of a slide: where the views move to.
struct ViewTransitionDirection {
    static inline const QString LEFT = QStringLiteral("left");
    static inline const QString RIGHT = QStringLiteral("right");
    static inline const QString UP = QStringLiteral("up");
    static inline const QString DOWN = QStringLiteral("down");
};

// What stands on the stage while a transition plays: the two views' pictures, drawn by the
// transition at the animation's progress. The real views stay hidden until it ends.
class ViewTransitionOverlay : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&, const QPixmap& start, const QPixmap& end, double progress)>;

    ViewTransitionOverlay(QWidget* stage, QPixmap start, QPixmap end, Painter painter, double durationMs,
                          std::function<void()> done);
    ~ViewTransitionOverlay() override;

    double progress() const { return m_progress; }
    QVariantAnimation* animation() const { return m_animation; }
    // Ends the animation at once, as if it had run to its end.
    void finishNow();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void complete();

    QPixmap m_start;
    QPixmap m_end;
    Painter m_painter;
    double m_progress = 0;
    QVariantAnimation* m_animation = nullptr;
    std::function<void()> m_done;
    bool m_completed = false;
};

// The change from one view to the next. A navigator plays it on its content area; the base
// transition makes the change at once.
class ViewTransitionBase : public Object {
public:
    ViewTransitionBase();
    ~ViewTransitionBase() override;

    static const Class& staticClass();          // "spark.transitions.ViewTransitionBase"
    QString className() const override { return QStringLiteral("spark.transitions.ViewTransitionBase"); }
    static const PropertyTable& staticProperties();
    const PropertyTable& propertyTable() const override { return staticProperties(); }

    // Milliseconds.
    double duration() const { return m_duration; }
    void setDuration(double ms) { m_duration = ms; }

    // While off, every transition makes its change at once (tests).
    static bool animationsEnabled();
    static void setAnimationsEnabled(bool enabled);

    // Plays the change on `stage`, where `endView` already stands laid out in its final place
    // and `startView` (may be null) is the view being left. `done` runs once, when the end
    // view is shown alone; it may run before play returns. Returns the overlay while an
    // animation runs, else null.
    ViewTransitionOverlay* play(QWidget* stage, QWidget* startView, QWidget* endView, std::function<void()> done);

protected:
    // Draws one frame; the base transition has none.
    virtual bool hasAnimation() const { return false; }
    virtual void paintFrame(QPainter& p, const QSize& stage, const QPixmap& start, const QPixmap& end,
                            double progress) const;

private:
    double m_duration = 300;
};

} // namespace platform
