/*
 * Resolves component styles from registered declarations, using an index from style name to ranked
 * values that is rebuilt lazily. A look-up goes from getStyle() to resolve(), which asks
 * getDeclaredStyle() for the component, climbs to the parent for inheriting styles and ends at the
 * global declaration. The generation counter ties it together: a change raises it, and the index
 * and the declarations' produced values count as stale once their stored generation differs. Media
 * queries are answered from the application density and cached until that density changes or a
 * full refresh is requested.
 */
#include "platform/styles/StyleManager.h"

#include "platform/core/Class.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/IStyleClient.h"
#include "platform/styles/Theme.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <optional>
#include <tuple>

namespace platform {

namespace {

// Declarations register under their selector's text, so this must equal the text of a selector
// whose subject is "global" and which has no conditions.
const QString kGlobal = QStringLiteral("global");

// Beyond this many parents a style chain is taken to loop.
constexpr int kMaxDepth = 256;

// How far down the class tree the selector's subject type lies, for the client it matched:
// between type rules of equal weight the one for the more derived class wins.
int subjectDepth(const CSSSelector& s, const IStyleClient* client)
{
    if (s.isUniversal())
        return 0;
    for (const Class* c = client->styleType(); c; c = c->base()) {
        if (c->name() == s.subject()) {
            int d = 0;
            for (; c; c = c->base())
                ++d;
            return d;
        }
    }
    return 0;
}

// A client whose id and style names are read once per look-up, however many selectors ask.
class ClientView final : public IStyleClient {
public:
    explicit ClientView(const IStyleClient* c) : m_c(c) {}
    QString styleId() const override
    {
        if (!m_id)
            m_id = m_c->styleId();
        return *m_id;
    }
    QStringList styleNameList() const override
    {
        if (!m_names)
            m_names = m_c->styleNameList();
        return *m_names;
    }
    const Class* styleType() const override { return m_c->styleType(); }
    IStyleClient* styleParent() const override { return m_c->styleParent(); }
    Value ownStyle(const QString& prop) const override { return m_c->ownStyle(prop); }
    const CSSStyleDeclaration* styleDeclaration() const override { return m_c->styleDeclaration(); }
    bool matchesCSSState(const QString& state) const override { return m_c->matchesCSSState(state); }

private:
    const IStyleClient* m_c;
    mutable std::optional<QString> m_id;
    mutable std::optional<QStringList> m_names;
};

} // namespace

StyleManager::StyleManager(QObject* parent) : QObject(parent)
{
}

StyleManager::~StyleManager()
{
    m_destroying = true;
    // Clearing the flags first keeps each declaration's destructor from calling
    // forgetDeclaration(), which would alter m_owned while it is being cleared.
    for (auto& d : m_owned)
        d->m_ownedByManager = false;
    m_owned.clear();
}

StyleManager* StyleManager::instance()
{
    // Never destroyed: components may still read styles while static objects go.
    static StyleManager* manager = [] {
        auto* m = new StyleManager;
        // The theme gets the manager as an argument because instance() must not be entered again
        // while its static is still being initialised.
        Theme::install(m);
        return m;
    }();
    return manager;
}

const QSet<QString>& StyleManager::inheritingStyles()
{
    // The styles a component takes from its container when nothing of its own sets them.
    static const QSet<QString> names = {
        QStringLiteral("color"),
        QStringLiteral("fontFamily"),
        QStringLiteral("fontSize"),
        QStringLiteral("fontStyle"),
        QStringLiteral("fontWeight"),
        QStringLiteral("textAlign"),
        QStringLiteral("textDecoration"),
        QStringLiteral("leading"),
        QStringLiteral("letterSpacing"),
        QStringLiteral("lineHeight"),
        QStringLiteral("chromeColor"),
        QStringLiteral("focusColor"),
        QStringLiteral("accentColor"),
        QStringLiteral("symbolColor"),
        QStringLiteral("contentBackgroundColor"),
        QStringLiteral("contentBackgroundAlpha"),
        QStringLiteral("rollOverColor"),
        QStringLiteral("selectionColor"),
    };
    return names;
}

bool StyleManager::isInheritingStyle(const QString& name)
{
    return inheritingStyles().contains(name);
}

CSSStyleDeclaration* StyleManager::getStyleDeclaration(const QString& key) const
{
    return m_byKey.value(key, nullptr);
}

void StyleManager::setStyleDeclaration(const QString& key, CSSStyleDeclaration* decl)
{
    if (!decl)
        return;
    CSSStyleDeclaration* old = m_byKey.value(key, nullptr);
    // Registering the same pair again changes nothing, not even the declaration's rank.
    if (old == decl)
        return;
    // One key per declaration.
    for (auto it = m_byKey.begin(); it != m_byKey.end(); ++it) {
        if (it.value() == decl) {
            m_order.removeAll(it.key());
            m_byKey.erase(it);
            break;
        }
    }
    // Only ranked declarations enter the index, so losing the rank is what takes a replaced one
    // out of use.
    m_rank.remove(decl);
    if (old)
        m_rank.remove(old);   // kept alive in m_owned: someone may still hold it

    m_byKey.insert(key, decl);
    // A replaced key keeps its place in the list of selectors, but the new declaration gets a
    // fresh, higher rank below. For equal weights it therefore counts as the latest declared.
    if (!m_order.contains(key))
        m_order.append(key);
    m_rank.insert(decl, m_nextRank++);
    // The flag guards against a second owning pointer to the same object, for instance when a
    // declaration moves to another key; two would delete it twice.
    if (!decl->m_ownedByManager) {
        decl->m_ownedByManager = true;
        m_owned.emplace_back(decl);
    }
    decl->m_manager = this;
    declarationChanged();
}

void StyleManager::forgetDeclaration(CSSStyleDeclaration* decl)
{
    if (m_destroying)
        return;
    for (auto it = m_byKey.begin(); it != m_byKey.end(); ++it) {
        if (it.value() == decl) {
            m_order.removeAll(it.key());
            m_byKey.erase(it);
            break;
        }
    }
    m_rank.remove(decl);
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->get() == decl) {
            (void)it->release();   // being destroyed by its own destructor
            m_owned.erase(it);
            break;
        }
    }
    declarationChanged();
}

void StyleManager::declarationChanged()
{
    if (m_destroying)
        return;
    // The generation goes up before the signal, so that listeners re-reading styles do not get
    // stale values. The media cache can stay, as its answers depend on the density and not on
    // declarations.
    ++m_generation;
    Q_EMIT stylesChanged();
}

void StyleManager::initProtoChainRoots()
{
    // The new generation also makes the declarations' functions run again at the next look-up, and
    // they may ask about media lists, so the cached answers go first. The density itself is kept.
    m_mediaCache.clear();
    ++m_generation;
    Q_EMIT stylesChanged();
}

// Each limit is the midpoint between two neighbouring classes and belongs to the upper one: 139
// gives 120, while 140 gives 160.
int StyleManager::densityClassForDPI(double dpi)
{
    if (dpi < 140)
        return 120;
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    if (dpi < 400)
        return 320;
    if (dpi < 560)
        return 480;
    return 640;
}

int StyleManager::applicationDPI() const
{
    // Zero means not yet determined. The first call fixes the density, and it then stays until
    // setApplicationDPI() changes it; the fallback of 96 falls into class 120.
    if (m_dpi == 0) {
        // Without a screen (a program that shows nothing), a common desktop density.
        double dpi = 96;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // The screen is asked for only when the running application is a GUI one; a null or
            // console instance fails the cast and keeps the fallback.
            if (QScreen* s = QGuiApplication::primaryScreen())
                dpi = s->physicalDotsPerInch();
        }
        m_dpi = densityClassForDPI(dpi);
    }
    return m_dpi;
}

void StyleManager::setApplicationDPI(int dpi)
{
    const int before = m_dpi;
    // Zero or a negative number returns to automatic detection at the next read. Other values are
    // used as given, without rounding to a density class.
    m_dpi = std::max(0, dpi);
    if (m_dpi == before)
        return;
    // Cached answers were computed for the old density and must be gone before listeners re-read
    // their styles.
    m_mediaCache.clear();
    ++m_generation;
    Q_EMIT stylesChanged();
}

bool StyleManager::acceptMediaList(const QString& mediaList) const
{
    auto it = m_mediaCache.constFind(mediaList);
    if (it != m_mediaCache.constEnd())
        return *it;
    bool accepted = false;
    const QString trimmed = mediaList.trimmed();
    if (trimmed.isEmpty()) {
        accepted = true;   // an empty list is "all"
    } else {
        // The commas mean "or": the first query that holds decides. An empty part, as in "print,",
        // simply does not hold.
        for (const QString& q : trimmed.split(QLatin1Char(','))) {
            if (mediaQueryHolds(q)) {
                accepted = true;
                break;
            }
        }
    }
    m_mediaCache.insert(mediaList, accepted);
    return accepted;
}

// One query: [only|not] [media type] [and (feature: value)]...
// A query that cannot be read holds nowhere, "not" or not.
bool StyleManager::mediaQueryHolds(const QString& query) const
{
    // A token is either a whole parenthesised group without nesting or a run of characters free of
    // blanks and parentheses.
    static const QRegularExpression token(QStringLiteral("\\([^()]*\\)|[^\\s()]+"));
    const QString q = query.toLower();
    QStringList tokens;
    int from = 0;
    for (QRegularExpressionMatchIterator it = token.globalMatch(q); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Whatever the pattern skipped between tokens must be blank. A stray parenthesis, as in
        // "((a))", shows up here and makes the query unreadable.
        if (!q.mid(from, m.capturedStart() - from).trimmed().isEmpty())
            return false;
        tokens.append(m.captured());
        from = m.capturedEnd();
    }
    if (!q.mid(from).trimmed().isEmpty() || tokens.isEmpty())
        return false;

    int i = 0;
    bool negate = false;
    bool prefixed = false;
    if (tokens[0] == QLatin1String("not") || tokens[0] == QLatin1String("only")) {
        negate = tokens[0] == QLatin1String("not");
        prefixed = true;
        ++i;
    }
    bool holds = true;
    // Tracks the alternation of expressions and "and". For "screen and (min-application-dpi: 240)"
    // at density 320, the type holds, "and" asks for an expression, and 320 >= 240 keeps the
    // result true; with "not" in front it becomes false.
    bool expectExpression = true;
    if (i < tokens.size() && !tokens[i].startsWith(QLatin1Char('('))) {
        const QString& type = tokens[i];
        if (type == QLatin1String("and"))
            return false;
        // Another media type does not return at once: the rest must still be checked for syntax,
        // and "not print" has to come out true.
        holds = type == QLatin1String("all") || type == QLatin1String("screen");
        ++i;
        expectExpression = false;
    } else if (prefixed) {
        return false;   // "not" and "only" need a media type
    }
    for (; i < tokens.size(); ++i) {
        const QString& t = tokens[i];
        if (!expectExpression) {
            if (t != QLatin1String("and"))
                return false;
            expectExpression = true;
            continue;
        }
        if (!t.startsWith(QLatin1Char('(')))
            return false;
        expectExpression = false;
        const QString inner = t.mid(1, t.size() - 2);
        const int colon = inner.indexOf(QLatin1Char(':'));
        const QString feature = (colon < 0 ? inner : inner.left(colon)).trimmed();
        const bool dpiFeature = feature == QLatin1String("application-dpi")
            || feature == QLatin1String("min-application-dpi")
            || feature == QLatin1String("max-application-dpi");
        if (!dpiFeature) {
            // An unknown feature is readable but unmet, so parsing goes on and a leading "not" can
            // still turn the result to true.
            holds = false;   // a feature this platform does not know
            continue;
        }
        if (colon < 0) {
            // The min- and max- forms mean nothing without a value, so leaving it out makes the
            // query unreadable.
            if (feature != QLatin1String("application-dpi"))
                return false;
            continue;   // a density is always there
        }
        bool ok = false;
        const int n = inner.mid(colon + 1).trimmed().toInt(&ok);
        // The value must be a bare integer; "160dpi" makes the query unreadable.
        if (!ok)
            return false;
        const int dpi = applicationDPI();
        if (feature.startsWith(QLatin1String("min-")))
            holds = holds && dpi >= n;
        else if (feature.startsWith(QLatin1String("max-")))
            holds = holds && dpi <= n;
        else
            holds = holds && dpi == n;
    }
    if (expectExpression)
        return false;   // ends in "and"
    return negate ? !holds : holds;
}

void StyleManager::ensureIndex() const
{
    // The generation starts at 1 and the index at 0, so the first look-up builds the index.
    if (m_indexGeneration == m_generation)
        return;
    m_index.clear();
    for (auto it = m_rank.constBegin(); it != m_rank.constEnd(); ++it) {
        const CSSStyleDeclaration* d = it.key();
        // Global values are the last resort in resolve(). Indexed here, they would come before
        // values inherited from a parent.
        if (!d->selector() || d->selector()->isGlobal())
            continue;
        // Listing the names and reading the values runs the declarations' functions if needed, so
        // their cost falls on the first look-up after a change.
        for (const QString& name : d->styleNames())
            m_index[name].push_back(Entry{d, d->specificity(), it.value(), d->getStyle(name)});
    }
    for (auto& list : m_index) {
        std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
            // Ranks are never reused, so no two entries compare equal and the order is fully
            // determined.
            return std::tie(a.specificity, a.order) > std::tie(b.specificity, b.order);
        });
    }
    m_indexGeneration = m_generation;
}

Value StyleManager::fromDeclarations(const IStyleClient* client, const QString& prop) const
{
    ensureIndex();
    auto it = m_index.constFind(prop);
    if (it == m_index.constEnd())
        return Value();
    // The client must not be null here; getDeclaredStyle() checks that before calling.
    const ClientView view(client);
    const Entry* best = nullptr;
    int bestDepth = 0;
    for (const Entry& e : *it) {
        // With weights 10, 10 and 1, a match on the first entry still leaves the second to be
        // tried, as its subject may be more derived; the third ends the loop.
        if (best && e.specificity < best->specificity)
            break;   // nothing further down can outrank what was found
        if (!e.decl->matchesStyleClient(&view))
            continue;
        const int depth = subjectDepth(*e.decl->selector(), client);
        if (!best || depth > bestDepth) {   // same weight, later declared: already first
            best = &e;
            bestDepth = depth;
        }
    }
    return best ? best->value : Value();
}

Value StyleManager::resolve(const IStyleClient* client, const QString& prop, int depth) const
{
    // Because the parent is resolved by this same function, its own, matched and inherited values
    // all come before the global ones.
    Value v = getDeclaredStyle(client, prop);
    if (!v.isUndefined())
        return v;
    // At the depth limit the climb stops and the global value is used, so a looping parent chain
    // still ends.
    if (isInheritingStyle(prop) && depth < kMaxDepth) {
        if (const IStyleClient* parent = client->styleParent())
            return resolve(parent, prop, depth + 1);   // ends at the global values itself
    }
    if (const CSSStyleDeclaration* global = m_byKey.value(kGlobal, nullptr))
        return global->getStyle(prop);
    return Value();
}

Value StyleManager::getDeclaredStyle(const IStyleClient* client, const QString& prop) const
{
    if (!client)
        return Value();
    Value v = client->ownStyle(prop);
    if (!v.isUndefined())
        return v;
    // A component's own declaration has no selector to match and no rank, so it is read directly
    // and comes before the indexed ones whatever their weight.
    if (const CSSStyleDeclaration* own = client->styleDeclaration()) {
        v = own->getStyle(prop);
        if (!v.isUndefined())
            return v;
    }
    return fromDeclarations(client, prop);
}

Value StyleManager::getStyle(const IStyleClient* client, const QString& prop) const
{
    // A null client gives undefined, not the global default.
    if (!client)
        return Value();
    return resolve(client, prop, 0);
}

} // namespace platform
