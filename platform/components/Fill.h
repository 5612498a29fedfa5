/*
 * Gives shapes their fills and outlines, as plain colours or linear gradients that are asked for a
 * Qt brush or pen once the bounds are known. Setters store a value and announce the change. A
 * gradient also listens to its entries and announces their changes as its own, so listening to the
 * fill or stroke is enough to learn when to repaint. Entries are held by shared pointer, so one
 * entry can serve several gradients. Constructors that take values write the fields directly and
 * announce nothing.
 */
#pragma once

#include "platform/core/Class.h"
#include "platform/events/Bindable.h"

#include <QBrush>
#include <QGradientStops>
#include <QPen>

namespace platform {

// What paints the inside of a shape. A change of any property announces "propertyChange".
class IFill : public BindableObject {
public:
    // Gradients place their ends by the bounds; a plain colour ignores them.
    virtual QBrush brush(const QRectF& bounds) const = 0;
};

// What paints the outline of a shape; the outline is centred on the shape's edge.
class IStroke : public BindableObject {
public:
    virtual QPen pen(const QRectF& bounds) const = 0;
    double weight() const { return m_weight; }
    void setWeight(double w) { assignProperty(QStringLiteral("weight"), m_weight, w); }

protected:
    double m_weight = 1;
};

class SolidColor : public IFill {
public:
    SolidColor() = default;
    // Bits above the low 24 are dropped, so 0xFF336699 is stored as 0x336699. The masked value
    // fits an int without turning negative, which keeps the cast back in color() exact.
    explicit SolidColor(quint32 color, double alpha = 1) : m_color(int(color & 0xFFFFFF)), m_alpha(alpha) {}
    static std::shared_ptr<SolidColor> make(quint32 color = 0, double alpha = 1) { return std::make_shared<SolidColor>(color, alpha); }
    static const Class& staticClass();   // "mx.graphics.SolidColor"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    // Stored as given, even out of range or NaN; the limits are applied when the brush is made.
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    QBrush brush(const QRectF& bounds) const override;

private:
    int m_color = 0;
    double m_alpha = 1;
};

// One colour along a gradient. It announces its own changes but does not know which gradients hold
// it.
class GradientEntry : public BindableObject {
public:
    GradientEntry() = default;
    // The second argument is the ratio, not the alpha as in SolidColor: (0xFF0000, 0.5) is an
    // opaque red halfway along.
    explicit GradientEntry(quint32 color, double ratio = qQNaN(), double alpha = 1)
        : m_color(int(color & 0xFFFFFF)), m_alpha(alpha), m_ratio(ratio)
    {
    }
    static std::shared_ptr<GradientEntry> make(quint32 color = 0, double ratio = qQNaN(), double alpha = 1)
    {
        return std::make_shared<GradientEntry>(color, ratio, alpha);
    }
    static const Class& staticClass();   // "mx.graphics.GradientEntry"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    // 0..1 along the gradient; NaN: placed evenly between its neighbours.
    double ratio() const { return m_ratio; }
    // Any number is stored unchanged; gradientRatios() limits it to 0..1 later. Setting NaN gives
    // the placing back to the even spread.
    void setRatio(double r) { assignProperty(QStringLiteral("ratio"), m_ratio, r); }

private:
    int m_color = 0;
    double m_alpha = 1;
    // The default is NaN because 0 is a real position, the start of the gradient.
    double m_ratio = qQNaN();
};

using GradientEntries = QList<std::shared_ptr<GradientEntry>>;

// The ratios of a list of entries: unset first and last ratios are 0 and 1, unset ones
// between are spread evenly between the set ratios around them.
QList<double> gradientRatios(const GradientEntries& entries);
// One stop for each entry that is not null, in list order, at positions that never decrease.
QGradientStops gradientStops(const GradientEntries& entries);
// A linear gradient across `bounds` at `rotation` degrees (0: left to right, 90: top to bottom).
QLinearGradient linearGradientFor(const QRectF& bounds, double rotation, const GradientEntries& entries);

// Entries and rotation, shared by the gradient fill and the gradient stroke.
template <class Base>
class GradientBase : public Base {
public:
    // The list cannot be changed through this reference, but the entries in it can, and their
    // setters reach this gradient through its listener.
    const GradientEntries& entries() const { return m_entries; }
    // Replaces the whole list and announces it even when the same list is set again. Null entries
    // may stay in the list; they get no listener.
    void setEntries(const GradientEntries& entries)
    {
        m_entries = entries;
        for (const auto& e : m_entries)
            if (e)
                e->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, entryListener(), false, 0, true);
        // The base class is a template parameter, so its members are found only through "this->".
        // The empty old and new values say just that something changed; a listener has to read
        // entries() for the result.
        this->notifyChange(QStringLiteral("entries"), Value(), Value());
    }
    double rotation() const { return m_rotation; }
    void setRotation(double r) { this->assignProperty(QStringLiteral("rotation"), m_rotation, r); }

protected:
    // Made on first use and then kept, so one listener serves all entries. Whatever property of an
    // entry changed, the gradient reports it as a change of "entries".
    const Listener& entryListener()
    {
        if (!m_entryListener)
            m_entryListener = makeListener([this](Event&) { this->notifyChange(QStringLiteral("entries"), Value(), Value()); });
        return m_entryListener;
    }
    GradientEntries m_entries;
    double m_rotation = 0;
    Listener m_entryListener;
};

class LinearGradient : public GradientBase<IFill> {
public:
    LinearGradient() = default;
    static std::shared_ptr<LinearGradient> make(const GradientEntries& entries = {}, double rotation = 0);
    static const Class& staticClass();   // "mx.graphics.LinearGradient"
    QString className() const override;
    const PropertyTable& propertyTable() const override;
    QBrush brush(const QRectF& bounds) const override;
};

class SolidColorStroke : public IStroke {
public:
    SolidColorStroke() = default;
    // The weight comes before the alpha here: (0, 2) is an opaque black line of width 2.
    explicit SolidColorStroke(quint32 color, double weight = 1, double alpha = 1)
        : m_color(int(color & 0xFFFFFF)), m_alpha(alpha)
    {
        // A member of the base class cannot stand in the initializer list. It is assigned
        // directly, so no event is sent.
        m_weight = weight;
    }
    static std::shared_ptr<SolidColorStroke> make(quint32 color = 0, double weight = 1, double alpha = 1)
    {
        return std::make_shared<SolidColorStroke>(color, weight, alpha);
    }
    static const Class& staticClass();   // "mx.graphics.SolidColorStroke"
    QString className() const override;
    const PropertyTable& propertyTable() const override;

    quint32 color() const { return quint32(m_color); }
    void setColor(quint32 c) { assignProperty(QStringLiteral("color"), m_color, int(c & 0xFFFFFF)); }
    double alpha() const { return m_alpha; }
    void setAlpha(double a) { assignProperty(QStringLiteral("alpha"), m_alpha, a); }
    QPen pen(const QRectF& bounds) const override;

private:
    int m_color = 0;
    double m_alpha = 1;
};

// Takes the weight from IStroke and the entries and rotation from GradientBase, so it announces
// changes of all three.
class LinearGradientStroke : public GradientBase<IStroke> {
public:
    LinearGradientStroke() = default;
    static std::shared_ptr<LinearGradientStroke> make(const GradientEntries& entries = {}, double rotation = 0,
                                                      double weight = 1);
    static const Class& staticClass();   // "mx.graphics.LinearGradientStroke"
    QString className() const override;
    const PropertyTable& propertyTable() const override;
    QPen pen(const QRectF& bounds) const override;
};

} // namespace platform
