/*
 * Adds a list of gradient entries and a rotation to a fill or stroke class, and reports a change
 * inside an entry as a change of the owner's "entries".
 */
#pragma once

#include "platform/components/graphics/GradientEntry.h"

namespace platform {

// Entries and rotation, shared by the gradient fill and the gradient stroke.
template <class Base>
class GradientBase : public Base {
public:
    const GradientEntries& entries() const { return m_entries; }
    void setEntries(const GradientEntries& entries)
    {
        m_entries = entries;
        // Null entries may be in the list, so they are skipped here but stay stored.
        for (const auto& e : m_entries)
            if (e)
                e->addEventListener(PropertyChangeEvent::PROPERTY_CHANGE, entryListener(), false, 0, true);
        this->notifyChange(QStringLiteral("entries"), Value(), Value());
    }
    double rotation() const { return m_rotation; }
    void setRotation(double r) { this->assignProperty(QStringLiteral("rotation"), m_rotation, r); }

protected:
    const Listener& entryListener()
    {
        // Created on first use and shared by the entries; the notification carries empty old and
        // new values.
        if (!m_entryListener)
            m_entryListener = makeListener([this](Event&) { this->notifyChange(QStringLiteral("entries"), Value(), Value()); });
        return m_entryListener;
    }
    GradientEntries m_entries;
    double m_rotation = 0;
    Listener m_entryListener;
};

} // namespace platform
