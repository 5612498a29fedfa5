/*
 * Builds a small prompt window and keeps its message label in step with the messaggio property
 * through a data binding. The constructor declares the binding, hands it to the watchers and
 * registers a content factory. That factory creates the controls, storing the label and the input
 * in their properties before running the bindings under their ids. A later setMessaggio announces
 * the change, which re-runs the label's binding. OK sends out an event and leaves the window up,
 * while the close event takes it down.
 */
#include "finestre/FinestraInput.h"

#include "platform/binding/BindingList.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/CloseEvent.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/popups/PopUpManager.h"

using namespace platform;

namespace finestre {

std::unique_ptr<IWatcherSetupUtil2> FinestraInput::watcherSetupUtil;
static const DeclaredWatcherSetupClass<FinestraInput> finestraInputWatcherSetup(
    QStringLiteral("_finestre_FinestraInputWatcherSetupUtil"));

const Class& FinestraInput::staticClass()
{
    static const Class c(QStringLiteral("finestre.FinestraInput"), &TitleWindow::staticClass(),
                         [] { return std::make_unique<FinestraInput>(); });
    return c;
}

const PropertyTable& FinestraInput::staticProperties()
{
    using C = FinestraInput;
    static const PropertyTable t = [] {
        PropertyTable p(&TitleWindow::staticProperties());
        p.prop(QStringLiteral("campoInput"), PropType::Object, &C::campoInput, &C::setCampoInput, true);
        // A null or undefined value is stored as an empty string, so the label never shows a
        // textual form of it.
        p.add(propertyOf<C>(
            "messaggio", PropType::String, [](const C& c) { return c.messaggio(); },
            [](C& c, const Value& v) { c.setMessaggio(v.isNullish() ? QString() : v.toString()); }, true));
        // Has a getter but no setter: it lets the binding path "_FinestraInput_Label1.text" reach
        // the label by name.
        p.add(propertyOf<C>("_FinestraInput_Label1", PropType::Object,
                            [](const C& c) { return Value(c.FinestraInput_Label1); }));
        return p;
    }();
    return t;
}

FinestraInput::FinestraInput(QWidget* parent) : TitleWindow(parent)
{
    setMessaggio(QString());
    BindingList bindings(this);
    // Must come before setupWatchers, which receives the bindings collected here.
    bindings.bind("_FinestraInput_Label1.text", "messaggio");
    setupWatchers(*this, this, watcherSetupUtil, QStringLiteral("_finestre_FinestraInputWatcherSetupUtil"),
                  bindings.bindings(), propertyGetterOf(this), staticPropertyGetterOf(&staticClass()));
    setWidth(400);
    setMxmlContentFactory([this] { return FinestraInput_Array1_c(); });
    addEventListener(CloseEvent::CLOSE, makeListener([this](Event& e) { titlewindow1_closeHandler(e); }));
    // The keyboard goes to the text at once, not to the title bar's close button.
    addEventListener(FlexEvent::CREATION_COMPLETE, makeListener([this](Event&) {
                         // The input is null until the content factory has run, hence the wait for
                         // creation to complete and the check.
                         if (campoInput())
                             campoInput()->setFocus(Qt::PopupFocusReason);
                     }));
    for (const BindingPtr& b : _bindings)
        b->execute();
}

FinestraInput::~FinestraInput() = default;

void FinestraInput::setCampoInput(TextInput* v)
{
    assignProperty(QStringLiteral("campoInput"), _campoInput, v);
}

// The name passed here must stay the one the binding declares as its source, or a new message
// would not reach the label.
void FinestraInput::setMessaggio(const QString& v)
{
    assignProperty(QStringLiteral("messaggio"), _messaggio, v);
}

QList<UIComponent*> FinestraInput::FinestraInput_Array1_c()
{
    auto* messaggio = new Label;
    messaggio->setId(QStringLiteral("_FinestraInput_Label1"));
    if (!messaggio->document())
        messaggio->setDocument(this);
    // Stored before executeBindings, because the binding finds its target through the property
    // that reads this field; messaggio may have been set before the label existed.
    FinestraInput_Label1 = messaggio;
    BindingManager::executeBindings(this, QStringLiteral("_FinestraInput_Label1"),
                                    Value(messaggio));

    auto* campo = new TextInput;
    campo->setPercentWidth(100);
    campo->setId(QStringLiteral("campoInput"));
    if (!campo->document())
        campo->setDocument(this);
    setCampoInput(campo);
    BindingManager::executeBindings(this, QStringLiteral("campoInput"), Value(campo));

    m_ok = new Button;
    m_ok->setLabel(QStringLiteral("OK"));
    m_ok->setWidth(100);
    m_ok->setStyle(QStringLiteral("right"), 0);
    m_ok->addEventListener(MouseEvent::CLICK, makeListener([this](Event& e) { button1_clickHandler(e); }));

    auto* colonna = new VGroup;
    // With the window 400 wide, insets of 10 on both sides leave the column at most 380, which the
    // input fills at 100 percent.
    colonna->setStyle(QStringLiteral("top"), 10);
    colonna->setStyle(QStringLiteral("left"), 10);
    colonna->setStyle(QStringLiteral("right"), 10);
    colonna->setStyle(QStringLiteral("bottom"), 10);
    colonna->setGap(10);
    colonna->setMxmlContent({messaggio, campo, m_ok});
    return {colonna};
}

// The event lives on the stack, so a listener must not keep its address after returning.
void FinestraInput::button1_clickHandler(Event&)
{
    Event chiudi(CHIUDI, false, false);
    dispatchEvent(chiudi);
}

void FinestraInput::titlewindow1_closeHandler(Event&)
{
    PopUpManager::removePopUp(this);
}

} // namespace finestre
