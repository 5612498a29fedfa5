#include "platform/styles/StyleManager.h"

#include "platform/core/Class.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/IStyleClient.h"
#include "platform/styles/Theme.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>

#include <algorithm>
#include <tuple>

namespace platform {

namespace {

const QString kGlobal = QStringLiteral("global");
const QString kUniversal = QStringLiteral("*");

// Beyond this many parents a style chain is taken to loop.
constexpr int kMaxDepth = 256;

QString subjectBucket(const CSSSelector& s)
{
    return s.isUniversal() ? kUniversal : s.subject();
}

int typeDepth(const Class* c)
{
    int d = 0;
    for (; c; c = c->base())
        ++d;
    return d;
}

} // namespace

StyleManager::StyleManager(QObject* parent) : QObject(parent)
{
}

StyleManager::~StyleManager()
{
    m_destroying = true;
    for (auto& d : m_owned)
        d->m_ownedByManager = false;
    m_owned.clear();
}

StyleManager* StyleManager::instance()
{
    // Never destroyed: components may still read styles while static objects go.
    static StyleManager* manager = [] {
        auto* m = new StyleManager;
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
    if (!decl) {
        return;
    }
    CSSStyleDeclaration* old = m_byKey.value(key, nullptr);
    if (old == decl)
        return;
    // One key per declaration.
    for (auto it = m_byKey.begin(); it != m_byKey.end(); ++it) {
        if (it.value() == decl) {
            m_byKey.erase(it);
            break;
        }
    }
    auto unindex = [this](CSSStyleDeclaration* d) {
        m_rank.remove(d);
        for (auto& list : m_bySubject)
            list.removeAll(d);
    };
    unindex(decl);
    if (old)
        unindex(old);   // kept alive in m_owned: someone may still hold it

    m_byKey.insert(key, decl);
    if (!m_order.contains(key))
        m_order.append(key);
    m_rank.insert(decl, m_nextRank++);
    if (decl->selector() && !decl->selector()->isGlobal())
        m_bySubject[subjectBucket(*decl->selector())].append(decl);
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
    for (auto& list : m_bySubject)
        list.removeAll(decl);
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
    ++m_generation;
    Q_EMIT stylesChanged();
}

void StyleManager::initProtoChainRoots()
{
    m_mediaCache.clear();
    ++m_generation;
    Q_EMIT stylesChanged();
}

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
    if (m_dpi == 0) {
        // Without a screen (a program that shows nothing), a common desktop density.
        double dpi = 96;
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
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
    m_dpi = std::max(0, dpi);
    if (m_dpi == before)
        return;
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
    static const QRegularExpression token(QStringLiteral("\\([^()]*\\)|[^\\s()]+"));
    const QString q = query.toLower();
    QStringList tokens;
    int from = 0;
    for (QRegularExpressionMatchIterator it = token.globalMatch(q); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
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
    bool expectExpression = true;
    if (i < tokens.size() && !tokens[i].startsWith(QLatin1Char('('))) {
        const QString& type = tokens[i];
        if (type == QLatin1String("and"))
            return false;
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
            holds = false;   // a feature this platform does not know
            continue;
        }
        if (colon < 0) {
            if (feature != QLatin1String("application-dpi"))
                return false;
            continue;   // a density is always there
        }
        bool ok = false;
        const int n = inner.mid(colon + 1).trimmed().toInt(&ok);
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

Value StyleManager::fromDeclarations(const IStyleClient* client, const QString& prop) const
{
    using Rank = std::tuple<int, int, int>;   // specificity, subject type depth, order
    bool found = false;
    Rank best{};
    Value result;

    auto consider = [&](const QList<CSSStyleDeclaration*>& list, int depth) {
        for (CSSStyleDeclaration* d : list) {
            const Rank rank{d->specificity(), depth, m_rank.value(d)};
            if (found && rank <= best)
                continue;
            Value v = d->getStyle(prop);
            if (v.isUndefined() || !d->matchesStyleClient(client))
                continue;
            found = true;
            best = rank;
            result = v;
        }
    };

    auto universal = m_bySubject.constFind(kUniversal);
    if (universal != m_bySubject.constEnd())
        consider(*universal, 0);
    for (const Class* c = client->styleType(); c; c = c->base()) {
        auto it = m_bySubject.constFind(c->name());
        if (it != m_bySubject.constEnd())
            consider(*it, typeDepth(c));
    }
    return result;
}

Value StyleManager::resolve(const IStyleClient* client, const QString& prop, int depth) const
{
    Value v = client->ownStyle(prop);
    if (!v.isUndefined())
        return v;
    if (const CSSStyleDeclaration* own = client->styleDeclaration()) {
        v = own->getStyle(prop);
        if (!v.isUndefined())
            return v;
    }
    v = fromDeclarations(client, prop);
    if (!v.isUndefined())
        return v;
    if (isInheritingStyle(prop) && depth < kMaxDepth) {
        if (const IStyleClient* parent = client->styleParent())
            return resolve(parent, prop, depth + 1);   // ends at the global values itself
    }
    if (const CSSStyleDeclaration* global = m_byKey.value(kGlobal, nullptr))
        return global->getStyle(prop);
    return Value();
}

Value StyleManager::getStyle(const IStyleClient* client, const QString& prop) const
{
    if (!client)
        return Value();
    return resolve(client, prop, 0);
}

} // namespace platform
