#pragma once

#include "platform/components/controls/Button.h"
#include "platform/components/popups/Callout.h"

#include <QPointer>

namespace platform {

class LayoutBase;

// A button that opens a call-out with its content, anchored to the button. A second click
// on the button, or a click anywhere outside the call-out, closes it.
//
// verticalPosition and horizontalPosition place the call-out against the button: "before"
// (above / to the left), "after" (below / to the right), "start", "middle", "end" (aligned
// with the button's first edge, its centre, its last edge), or "auto". A side that has no
// room in the window gives way to the opposite one.
class CalloutButton : public Button {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    explicit CalloutButton(QWidget* parent = nullptr);
    ~CalloutButton() override;

    QString verticalPosition() const { return m_verticalPosition; }
    void setVerticalPosition(const QString& p) { m_verticalPosition = p; }
    QString horizontalPosition() const { return m_horizontalPosition; }
    void setHorizontalPosition(const QString& p) { m_horizontalPosition = p; }
    std::shared_ptr<LayoutBase> calloutLayout() const { return m_calloutLayout; }
    void setCalloutLayout(std::shared_ptr<LayoutBase> layout);
    // The button keeps these components (they become its children while the call-out is shut).
    QList<UIComponent*> calloutContent() const;
    void setCalloutContent(const QList<UIComponent*>& items);

    Callout* callout() const { return m_callout; }
    bool isDropDownOpen() const;
    void openDropDown();
    void closeDropDown();

    // Where a call-out of `size` stands for a button at `anchor`, inside `bounds`.
    static QPoint placeCallout(const QRect& anchor, const QSize& size, const QRect& bounds,
                               const QString& verticalPosition, const QString& horizontalPosition);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void position();

    QString m_verticalPosition = QStringLiteral("auto");
    QString m_horizontalPosition = QStringLiteral("auto");
    std::shared_ptr<LayoutBase> m_calloutLayout;
    QList<QPointer<UIComponent>> m_calloutContent;
    QWidget* m_parking;
    QPointer<Callout> m_callout;
    Listener m_clickListener;
    bool m_filtering = false;
};

} // namespace platform
