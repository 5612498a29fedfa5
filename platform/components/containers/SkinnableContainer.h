#pragma once

#include "platform/components/core/IVisualElementContainer.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/skins/Skin.h"
#include "platform/components/skins/SkinnableComponent.h"

#include <functional>

namespace platform {

// A skinnable component that holds elements in its skin's `contentGroup`. Its content can
// be deferred: a factory that makes the elements when the container is initialized.
class SkinnableContainer : public SkinnableComponent, public IVisualElementContainer {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    using ContentFactory = std::function<QList<UIComponent*>()>;

    explicit SkinnableContainer(QWidget* parent = nullptr);

    // -- content --
    void setMxmlContentFactory(ContentFactory factory);
    bool hasDeferredContent() const { return bool(m_factory); }
    // Makes the deferred content now, once.
    void createDeferredContent();
    bool deferredContentCreated() const { return m_contentCreated; }
    void setMxmlContent(const QList<UIComponent*>& content);

    Group* contentGroup() const { return m_contentGroup; }
    std::shared_ptr<LayoutBase> getLayout() const;
    void setLayout(std::shared_ptr<LayoutBase> layout);

    int numElements() const override;
    UIComponent* getElementAt(int index) const override;
    int getElementIndex(const UIComponent* element) const override;
    UIComponent* addElement(UIComponent* element) override;
    UIComponent* addElementAt(UIComponent* element, int index) override;
    UIComponent* removeElement(UIComponent* element) override;
    UIComponent* removeElementAt(int index) override;
    void removeAllElements() override;
    void setElementIndex(UIComponent* element, int index) override;

protected:
    QList<SkinPart> skinParts() const override { return {{QStringLiteral("contentGroup"), false}}; }
    const Class* defaultSkinClass() const override;
    void partAdded(const QString& name, UIComponent* instance) override;
    void partRemoved(const QString& name, UIComponent* instance) override;

private:
    ContentFactory m_factory;
    bool m_contentCreated = false;
    QPointer<Group> m_contentGroup;
    QList<QPointer<UIComponent>> m_pending;   // elements added before the content group exists
    std::shared_ptr<LayoutBase> m_layout;
};

// The default skin of a skinnable container: the "backgroundColor" style (with
// "backgroundAlpha") painted behind a content group that fills the skin.
class SkinnableContainerSkin : public SparkSkin {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit SkinnableContainerSkin(QWidget* parent = nullptr);
    Group* contentGroup() const { return m_contentGroup; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void styleChanged(const QString& name) override;

private:
    Group* m_contentGroup;
};

} // namespace platform
