/*
 * Turns a colour number and alpha into a QColor and adds common entries to property tables. The
 * add functions are templates that need no shared base class: T must offer the getters and setters
 * they name. Values are converted on the way in, so those setters receive plain C++ types.
 */
#pragma once

#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/graphics/GradientEntry.h"

#include <QColor>

#include <algorithm>
#include <cmath>

namespace platform {

// What the fills and strokes share: their colour from a number and an alpha, and the
// entries of their property tables.

inline QColor colorOf(quint32 rgb, double alpha)
{
    QColor c = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    // NaN counts as opaque and must be replaced first, because std::clamp would let it through.
    c.setAlphaF(float(std::clamp(std::isnan(alpha) ? 1.0 : alpha, 0.0, 1.0)));
    return c;
}

template <class T> void addColorAlpha(PropertyTable& t)
{
    t.add(propertyOf<T>("color", PropType::Any, [](const T& o) { return o.color(); },
                        [](T& o, const Value& v) { o.setColor(toColor(v)); }, true));
    t.add(propertyOf<T>("alpha", PropType::Number, [](const T& o) { return o.alpha(); },
                        [](T& o, const Value& v) { o.setAlpha(v.toNumber()); }, true));
}

template <class T> void addWeight(PropertyTable& t)
{
    t.add(propertyOf<T>("weight", PropType::Number, [](const T& o) { return o.weight(); },
                        [](T& o, const Value& v) { o.setWeight(v.toNumber()); }, true));
}

template <class T> void addGradient(PropertyTable& t)
{
    t.add(propertyOf<T>("rotation", PropType::Number, [](const T& o) { return o.rotation(); },
                        [](T& o, const Value& v) { o.setRotation(v.toNumber()); }, true));
    t.add(propertyOf<T>("entries", PropType::Any,
                        [](const T& o) {
                            // Builds a fresh array on each read. Adding to it does not alter the
                            // object until it is assigned back, though the entries inside are
                            // shared.
                            ValueList items;
                            for (const auto& e : o.entries())
                                items << Value(e);
                            return Value(Array::make(items));
                        },
                        [](T& o, const Value& v) {
                            // A value that is not an array leaves the list empty and so clears the
                            // entries. Items of another type are dropped: two entries and a string
                            // give two.
                            GradientEntries list;
                            if (auto* a = v.as<Array>())
                                for (const Value& item : a->items)
                                    if (auto e = item.asSharedOf<GradientEntry>())
                                        list << e;
                            o.setEntries(list);
                        },
                        true));
}

} // namespace platform
