/*
 * Builds the login screen and leads from it to the project menu. The constructor sets only the
 * title, a style and a content factory; the controls are made when that factory runs, through
 * Login_Array1_c and Login_SkinnableContainer1_i. A click on the button reaches
 * button1_clickHandler, which looks up the menu class by name and pushes it on the navigator,
 * passing null data.
 */
#include "views/Login.h"

#include "views/Applicazione.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/navigation/ViewNavigator.h"

using namespace platform;

namespace views {

namespace {
Label* label(const QString& text)
{
    auto* l = new Label;
    l->setText(text);
    return l;
}
// Makes a new object per call, because the layout places three gaps and each needs its own
// component.
Spacer* spacer10()
{
    auto* s = new Spacer;
    s->setHeight(10);
    return s;
}
} // namespace

const Class& Login::staticClass()
{
    static const Class c(QStringLiteral("views.Login"), &View::staticClass(),
                         [] { return std::make_unique<Login>(); });
    return c;
}

const PropertyTable& Login::staticProperties()
{
    // Starts from the table of View, so the inherited properties stay reachable beside the one
    // added here. The static is built once, on the first call.
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("finestraLogin"), PropType::Object, &Login::finestraLogin, &Login::setFinestraLogin, true);
        return p;
    }();
    return t;
}

Login::Login(QWidget* parent) : View(parent)
{
    setTitle(QStringLiteral("Login utente"));
    setStyle(QStringLiteral("backgroundAlpha"), 0);
    // Until this factory runs, finestraLogin and the accessors for the two fields and the button
    // return null.
    setMxmlContentFactory([this] { return Login_Array1_c(); });
}

Login::~Login() = default;

void Login::setFinestraLogin(SkinnableContainer* v)
{
    assignProperty(QStringLiteral("finestraLogin"), _finestraLogin, v);
}

QList<UIComponent*> Login::Login_Array1_c()
{
    return {Login_SkinnableContainer1_i()};
}

SkinnableContainer* Login::Login_SkinnableContainer1_i()
{
    auto* heading = label(QStringLiteral("Login utente di TOLV"));
    heading->setStyle(QStringLiteral("fontSize"), 30);
    heading->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));

    m_nomeUtente = new TextInput;
    m_password = new TextInput;
    m_password->setDisplayAsPassword(true);
    m_login = new Button;
    m_login->setLabel(QStringLiteral("LOGIN"));
    m_click = makeListener([this](Event& e) { button1_clickHandler(e); });
    m_login->addEventListener(MouseEvent::CLICK, m_click);

    auto* group = new VGroup;
    group->setStyle(QStringLiteral("top"), 30);
    group->setStyle(QStringLiteral("bottom"), 30);
    group->setStyle(QStringLiteral("right"), 30);
    group->setMxmlContent({heading, spacer10(), label(QStringLiteral("Nome utente")), m_nomeUtente, spacer10(),
                           label(QStringLiteral("Password")), m_password, spacer10(), m_login});

    auto* box = new SkinnableContainer;
    box->setStyle(QStringLiteral("verticalCenter"), 0);
    box->setStyle(QStringLiteral("backgroundColor"), 0xE00023);
    box->setMxmlContent({group});
    box->setId(QStringLiteral("finestraLogin"));
    // A document that is already set is kept; otherwise this view becomes the document of the box.
    if (!box->document())
        box->setDocument(this);
    // The property is set before the bindings on "finestraLogin" are run, so one that reads it
    // back finds the new box.
    setFinestraLogin(box);
    BindingManager::executeBindings(this, QStringLiteral("finestraLogin"), Value(box));
    return box;
}

void Login::button1_clickHandler(Event&)
{
    // Both variants show this view: the menu is the running variant's class of that name,
    // in the domain its start-up root names.
    const Class* menu = classeDellApplicazione(*this, QStringLiteral("views.MenuFile"));
    // Without a navigator the click has no effect.
    if (ViewNavigator* nav = navigator())
        nav->pushView(menu, Value::null(), Value::null(), nullptr);
}

} // namespace views
