#include "platform/binding/Binding.h"

#include "platform/binding/BindingManager.h"

namespace platform {

namespace {

// Restores the flag even when a source or destination throws.
struct ExecutingGuard {
    bool& flag;
    explicit ExecutingGuard(bool& f) : flag(f) { flag = true; }
    ~ExecutingGuard() { flag = false; }
};

} // namespace

Binding::Binding(Object* document, Reader reader, Writer writer, QString destinationString, QString sourceString)
    : m_document(document), m_reader(std::move(reader)), m_writer(std::move(writer)),
      m_destinationString(std::move(destinationString)), m_sourceString(std::move(sourceString))
{
}

BindingPtr Binding::make(Object* document, Reader reader, Writer writer, QString destinationString,
                         QString sourceString)
{
    auto b = std::make_shared<Binding>(document, std::move(reader), std::move(writer), std::move(destinationString),
                                       std::move(sourceString));
    BindingManager::addBinding(document, b->destinationString(), b);
    return b;
}

void Binding::makeTwoWay(const BindingPtr& primary, const BindingPtr& counterpart)
{
    primary->setTwoWayCounterpart(counterpart);
    primary->setIsTwoWayPrimary(true);
    counterpart->setTwoWayCounterpart(primary);
    counterpart->setIsTwoWayPrimary(false);
}

void Binding::execute(bool force)
{
    if (m_executing)
        return;
    BindingPtr other = m_counterpart.lock();
    if (other) {
        // The notices caused by one side's assignment must not run the other side.
        if (other->m_executing)
            return;
        // A pair starts from its primary side: the empty control never overwrites the model.
        if (other->m_isTwoWayPrimary && !other->m_hasHadValue) {
            other->execute(force);
            return;
        }
    }
    ExecutingGuard guard(m_executing);
    innerExecute(force);
}

void Binding::innerExecute(bool force)
{
    const BindingRead read = m_reader();
    if (!read)
        return;
    const Value& value = *read;
    BindingPtr other = m_counterpart.lock();
    if (other) {
        // Our source is the other side's destination: now we know what it holds.
        other->m_lastValue = value;
        other->m_lastKnown = true;
    }
    if (!force && m_lastKnown && value.strictEquals(m_lastValue))
        return;
    if (!m_writer(value))
        return;
    m_lastValue = value;
    m_lastKnown = true;
    m_hasHadValue = true;
}

} // namespace platform
