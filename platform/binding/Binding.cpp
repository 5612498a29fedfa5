#include "platform/binding/Binding.h"

#include "platform/binding/BindingManager.h"
#include "platform/core/Class.h"

namespace platform {

namespace {

bool hasProperties(const Value& v)
{
    return v.isObject() || v.isClass();
}

// Restores the flag even when a source or destination throws something we do not swallow.
struct ExecutingGuard {
    bool& flag;
    explicit ExecutingGuard(bool& f) : flag(f) { flag = true; }
    ~ExecutingGuard() { flag = false; }
};

} // namespace

QStringList splitPath(const QString& text)
{
    QStringList parts;
    QString current;
    for (QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            if (!current.isEmpty())
                parts << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        parts << current;
    return parts;
}

Value readChain(const Value& root, const QStringList& path)
{
    Value v = root;
    for (const QString& name : path) {
        if (!hasProperties(v))
            throw MissingLink();
        v = v.get(name);
    }
    return v;
}

void writeChain(const Value& root, const QStringList& path, const Value& value)
{
    if (path.isEmpty())
        throw MissingLink();
    Value holder = readChain(root, path.mid(0, path.size() - 1));
    const QString& last = path.last();
    bool written = false;
    if (Object* o = holder.asObject())
        written = o->set(last, value);
    else if (const Class* c = holder.asClass())
        written = c->setStatic(last, value);
    if (!written)
        throw MissingLink();
}

Binding::Binding(Object* document, Source source, Destination destination, QString destinationString,
                 QString sourceString)
    : m_document(document), m_source(std::move(source)), m_destination(std::move(destination)),
      m_destinationString(std::move(destinationString)), m_sourceString(std::move(sourceString))
{
}

BindingPtr Binding::create(Object* document, Source source, Destination destination, QString destinationString,
                           QString sourceString)
{
    auto b = std::make_shared<Binding>(document, std::move(source), std::move(destination),
                                       std::move(destinationString), std::move(sourceString));
    BindingManager::addBinding(document, b->destinationString(), b);
    return b;
}

BindingPtr Binding::create(Object* document, Source source, QString destinationString)
{
    QStringList path = splitPath(destinationString);
    // The document is read afresh on every assignment: its controls come and go.
    Destination destination = [document, path](const Value& v) { writeChain(Value(document), path, v); };
    return create(document, std::move(source), std::move(destination), std::move(destinationString));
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
    Value value;
    try {
        value = m_source();
    } catch (const MissingLink&) {
        return;
    }
    BindingPtr other = m_counterpart.lock();
    if (other) {
        // Our source is the other side's destination: now we know what it holds.
        other->m_lastValue = value;
        other->m_lastKnown = true;
    }
    if (!force && m_lastKnown && value.strictEquals(m_lastValue))
        return;
    try {
        m_destination(value);
    } catch (const MissingLink&) {
        return;
    }
    m_lastValue = value;
    m_lastKnown = true;
    m_hasHadValue = true;
}

} // namespace platform
