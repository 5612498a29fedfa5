/*
 * Plays the change from one view to another as an animation over two still pictures. play decides
 * whether to animate; if so it photographs both views, hides them and puts an overlay on the
 * stage, which calls back into paintFrame as its progress goes from 0 to 1. At the end the overlay
 * hides itself, the end view is shown and the caller's callback runs. Without animation the same
 * change is made before play returns.
 */
#include "platform/components/navigation/ViewTransitionBase.h"

#include <QPainter>
#include <QVariantAnimation>

namespace platform {

namespace {
// One switch for the whole process, initialised on first use.
bool& animationsFlag()
{
    static bool enabled = true;
    return enabled;
}

// What the view draws, and nothing where it draws nothing: a view without a background of
// its own shows what lies behind it while it slides, as it does when it stands.
QPixmap picture(QWidget* view)
{
    const qreal dpr = view->devicePixelRatioF();
    // The pixmap is sized in device pixels: a 300x200 view at ratio 2 gives 600x400 pixels, which
    // still draw as 300x200.
    QPixmap pixmap(view->size() * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents, so it must be cleared. Rendering with DrawChildren
    // alone then leaves out the window background that the default flags would paint.
    pixmap.fill(Qt::transparent);
    view->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}
} // namespace

// ---- overlay ----

ViewTransitionOverlay::ViewTransitionOverlay(QWidget* stage, QPixmap start, QPixmap end, Painter painter,
                                             double durationMs, std::function<void()> done)
    : QWidget(stage), m_start(std::move(start)), m_end(std::move(end)), m_painter(std::move(painter)),
      m_done(std::move(done))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(stage->rect());
    raise();
    show();
    // A child of the overlay, so it is destroyed along with it.
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(int(durationMs));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_progress = v.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] { complete(); });
    m_animation->start();
}

ViewTransitionOverlay::~ViewTransitionOverlay() = default;

void ViewTransitionOverlay::finishNow()
{
    // Makes a call after the end harmless, as the overlay lives on until its deferred deletion.
    if (m_completed)
        return;
    // stop() does not emit finished, so complete() has to be called by hand.
    m_animation->stop();
    m_progress = 1;
    complete();
}

void ViewTransitionOverlay::complete()
{
    if (m_completed)
        return;
    // Set before the callback runs, so that a nested finishNow returns at once and the callback
    // cannot run twice.
    m_completed = true;
    hide();
    auto done = std::move(m_done);
    // This may run inside a signal of m_animation, a child of the overlay, so deleting directly
    // would destroy the sender while it is still emitting.
    deleteLater();
    if (done)
        done();
}

void ViewTransitionOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_painter)
        m_painter(p, m_start, m_end, m_progress);
}

// ---- base transition ----

ViewTransitionBase::ViewTransitionBase() = default;
ViewTransitionBase::~ViewTransitionBase() = default;

const Class& ViewTransitionBase::staticClass()
{
    static const Class c(QStringLiteral("spark.transitions.ViewTransitionBase"), nullptr,
                         [] { return std::make_unique<ViewTransitionBase>(); });
    return c;
}

const PropertyTable& ViewTransitionBase::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t;
        t.prop("duration", PropType::Number, &ViewTransitionBase::duration, &ViewTransitionBase::setDuration);
        return t;
    }();
    return table;
}

bool ViewTransitionBase::animationsEnabled()
{
    return animationsFlag();
}

void ViewTransitionBase::setAnimationsEnabled(bool enabled)
{
    animationsFlag() = enabled;
}

void ViewTransitionBase::paintFrame(QPainter&, const QSize&, const QPixmap&, const QPixmap&, double) const {}

ViewTransitionOverlay* ViewTransitionBase::play(QWidget* stage, QWidget* startView, QWidget* endView,
                                                std::function<void()> done)
{
    // The overlay holds the transition by a shared reference, so only a shared transition animates.
    auto self = std::static_pointer_cast<ViewTransitionBase>(weak_from_this().lock());
    // Each condition can rule out the animation, among them a stage that is empty or not visible.
    // A transition not held by a shared pointer gives a null self and also changes at once.
    const bool animate = self && animationsEnabled() && hasAnimation() && m_duration > 0 && stage && endView &&
                         !stage->size().isEmpty() && stage->isVisible();
    if (!animate) {
        if (startView)
            startView->hide();
        if (endView)
            endView->show();
        if (done)
            done();
        return nullptr;
    }

    // Pictures are taken with both views shown in their final places; then the overlay stands
    // in for them until the end.
    QPixmap startPicture = startView ? picture(startView) : QPixmap();
    // The start view is photographed before the end view is shown; both are hidden before control
    // returns to the event loop.
    endView->show();
    QPixmap endPicture = picture(endView);
    if (startView)
        startView->hide();
    endView->hide();

    // Guarded, since the end view may be destroyed while the animation runs.
    QPointer<QWidget> end(endView);
    const QSize size = stage->size();
    // The stage is the overlay's parent. The painter's copy of self keeps the transition alive
    // even if its other owners let go of it.
    return new ViewTransitionOverlay(
        stage, std::move(startPicture), std::move(endPicture),
        [self, size](QPainter& p, const QPixmap& s, const QPixmap& e, double progress) {
            self->paintFrame(p, size, s, e, progress);
        },
        m_duration,
        [end, done = std::move(done)] {
            // The end view is shown before done runs, so a callback that discards the start view
            // finds its successor already in place.
            if (end)
                end->show();
            if (done)
                done();
        });
}

} // namespace platform
