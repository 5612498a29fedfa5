#pragma once

#include "platform/core/Value.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace platform {

class CSSStyleDeclaration;
class IStyleClient;

// Holds the style declarations of the application by selector text and resolves a
// component's styles from them.
//
// Precedence of a style of a component, first that sets it wins:
//   1. the component's own styles (ownStyle, then its own selector-less declaration);
//   2. the matching declarations, the highest ranked first (specificity, then the more
//      derived subject type, then the later declared); within one declaration its
//      direct values, then `factory`, then `defaultFactory`;
//   3. for inheriting styles, the parent's effective value;
//   4. the "global" declaration (the theme's defaults).
class StyleManager : public QObject {
    Q_OBJECT
public:
    explicit StyleManager(QObject* parent = nullptr);
    ~StyleManager() override;

    // The application's style manager, with the theme's defaults in place.
    static StyleManager* instance();

    Value getStyle(const IStyleClient* client, const QString& prop) const;
    // Only what steps 1 and 2 give: undefined when no more than the theme's global defaults
    // (or a parent) would set it.
    Value getDeclaredStyle(const IStyleClient* client, const QString& prop) const;

    CSSStyleDeclaration* getStyleDeclaration(const QString& key) const;
    // Keeps decl under key (the manager owns it from then on); a declaration it replaces
    // stays alive, unused, until the manager goes.
    void setStyleDeclaration(const QString& key, CSSStyleDeclaration* decl);
    // Keys in the order they were first declared.
    QStringList selectors() const { return m_order; }

    // Whether a media list such as "(application-dpi:160)" or
    // "screen and (min-application-dpi: 240), print" holds here.
    bool acceptMediaList(const QString& mediaList) const;

    // Rebuilds what was derived from the declarations and tells components to re-read
    // their styles.
    void initProtoChainRoots();

    // The density class of the application: taken from the primary screen, unless set.
    int applicationDPI() const;
    void setApplicationDPI(int dpi);
    static int densityClassForDPI(double dpi);

    // Bumped on every change that can alter a resolved style.
    quint64 generation() const { return m_generation; }

    static bool isInheritingStyle(const QString& name);
    static const QSet<QString>& inheritingStyles();

Q_SIGNALS:
    // Something a style depends on changed: components should re-read their styles.
    void stylesChanged();

private:
    friend class CSSStyleDeclaration;
    void registerDeclaration(CSSStyleDeclaration* decl);
    void forgetDeclaration(CSSStyleDeclaration* decl);
    void declarationChanged();
    Value resolve(const IStyleClient* client, const QString& prop, int depth) const;
    Value fromDeclarations(const IStyleClient* client, const QString& prop) const;
    bool mediaQueryHolds(const QString& query) const;

    QHash<QString, CSSStyleDeclaration*> m_byKey;
    QStringList m_order;
    QHash<const CSSStyleDeclaration*, int> m_rank;   // declaration order
    std::vector<std::unique_ptr<CSSStyleDeclaration>> m_owned;
    int m_nextRank = 0;
    bool m_destroying = false;

    quint64 m_generation = 1;
    mutable int m_dpi = 0;
    mutable QHash<QString, bool> m_mediaCache;

    // For each style name, the declarations that set it with their values, highest
    // specificity first and, within one specificity, the latest declared first.
    struct Entry {
        const CSSStyleDeclaration* decl;
        int specificity;
        int order;
        Value value;
    };
    void ensureIndex() const;
    mutable QHash<QString, std::vector<Entry>> m_index;
    mutable quint64 m_indexGeneration = 0;
};

} // namespace platform
