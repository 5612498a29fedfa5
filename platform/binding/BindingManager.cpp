/*
 * Indexes a document's bindings by destination text and runs the relevant ones when a component
 * appears under an id. addBinding files each binding under its full text, and the text under its
 * first word. executeBindings looks up the id's first word to narrow the candidates, then
 * isAimedAt drops the texts that lead elsewhere: for the id "a.b", the word "a" finds "a.b.c" and
 * "a.c", and only "a.b.c" is kept.
 */
#include "platform/binding/BindingManager.h"

namespace platform {

IBindingClient::~IBindingClient() = default;

QString BindingManager::firstWord(const QString& destinationString)
{
    for (qsizetype i = 0; i < destinationString.size(); ++i) {
        QChar c = destinationString.at(i);
        if (c == QLatin1Char('.') || c == QLatin1Char('['))
            return destinationString.left(i);
    }
    return destinationString;
}

bool BindingManager::isAimedAt(const QString& destinationString, const QString& destinationId)
{
    if (destinationId.isEmpty() || !destinationString.startsWith(destinationId))
        return false;
    // Equal lengths must be settled first: the character read below would lie past the end.
    if (destinationString.size() == destinationId.size())
        return true;
    // "ProgettoNome" is not aimed at by "ProgettoNomeX.text".
    QChar next = destinationString.at(destinationId.size());
    return next == QLatin1Char('.') || next == QLatin1Char('[');
}

void BindingManager::addBinding(Object* document, const QString& destinationString, const BindingPtr& binding)
{
    auto* client = dynamic_cast<IBindingClient*>(document);
    if (!client || !binding)
        return;
    auto& list = client->_bindingsByDestination[destinationString];
    // A text enters the word index only with its first binding; listed twice, it would make
    // executeBindings run all its bindings twice.
    if (list.empty()) {
        QStringList& texts = client->_bindingsBeginWithWord[firstWord(destinationString)];
        texts << destinationString;
    }
    list.push_back(binding);
}

void BindingManager::executeBindings(Object* document, const QString& destinationId, const Value&)
{
    auto* client = dynamic_cast<IBindingClient*>(document);
    if (!client || destinationId.isEmpty())
        return;
    auto words = client->_bindingsBeginWithWord.constFind(firstWord(destinationId));
    if (words == client->_bindingsBeginWithWord.constEnd())
        return;
    // Copies: a binding's assignment may create components that register more bindings.
    const QStringList texts = *words;
    // Everything is gathered before anything runs, so bindings registered during the run wait for
    // a later call.
    std::vector<BindingPtr> toRun;
    for (const QString& text : texts) {
        if (!isAimedAt(text, destinationId))
            continue;
        const auto& list = client->_bindingsByDestination.value(text);
        toRun.insert(toRun.end(), list.begin(), list.end());
    }
    // The component is new: what the bindings wrote before went elsewhere, or nowhere.
    for (const BindingPtr& b : toRun)
        b->execute(true);
}

} // namespace platform
