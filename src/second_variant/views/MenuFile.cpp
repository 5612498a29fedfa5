/*
 * Builds the project menu view, whose content is one panel holding a text and a button for a new
 * project. The constructor sets title and transparency and registers a factory; the factory makes
 * the panel, stores it in the finestraProgetti property and runs the bindings on it. Until that
 * factory has run, both the panel and the button getter return null.
 */
#include "second_variant/views/MenuFile.h"

#include "views/FinestraProgetti.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/containers/Panel.h"
#include "platform/components/controls/Button.h"
#include "platform/components/controls/Label.h"
#include "platform/components/layout/GroupBase.h"

using namespace platform;

namespace second_variant::views {

const Class& MenuFile::staticClass()
{
    static const Class c(QStringLiteral("views.MenuFile"), &View::staticClass(),
                         [] { return std::make_unique<MenuFile>(); });
    return c;
}

const PropertyTable& MenuFile::staticProperties()
{
    static const PropertyTable t = [] {
        PropertyTable p(&View::staticProperties());
        // The string here, the panel's id, the name given to assignProperty and the one given to
        // executeBindings are the same; rename them together.
        p.prop(QStringLiteral("finestraProgetti"), PropType::Object, &MenuFile::finestraProgetti,
               &MenuFile::setFinestraProgetti, true);
        return p;
    }();
    return t;
}

MenuFile::MenuFile(QWidget* parent) : View(parent)
{
    setTitle(QStringLiteral("Seleziona il progetto di lavoro"));
    // The application's background picture shows through.
    setStyle(QStringLiteral("backgroundAlpha"), 0);
    setStyle(QStringLiteral("contentBackgroundAlpha"), 0);
    setMxmlContentFactory([this] { return MenuFile_Array1_c(); });
}

MenuFile::~MenuFile() = default;

void MenuFile::setFinestraProgetti(Panel* v)
{
    assignProperty(QStringLiteral("finestraProgetti"), _finestraProgetti, v);
}

QList<UIComponent*> MenuFile::MenuFile_Array1_c()
{
    return {MenuFile_Panel1_i()};
}

Panel* MenuFile::MenuFile_Panel1_i()
{
    auto* text = new Label;
    text->setText(QStringLiteral("Seleziona un progetto salvato oppure crea un nuovo progetto"));
    // Kept in a member for pulsanteNuovoProgetto(); the label and the group stay local because
    // nothing here needs them again.
    m_nuovo = new Button;
    m_nuovo->setLabel(QStringLiteral("NUOVO PROGETTO"));

    auto* group = new VGroup;
    group->setStyle(QStringLiteral("top"), 30);
    group->setStyle(QStringLiteral("bottom"), 30);
    group->setStyle(QStringLiteral("left"), 30);
    group->setStyle(QStringLiteral("right"), 30);
    // One spacer stands on each side of the button, below the text.
    group->setMxmlContent({text, new Spacer, m_nuovo, new Spacer});

    auto* panel = ::views::makeFinestraProgetti(group, 0.5, 20);
    panel->setId(QStringLiteral("finestraProgetti"));
    if (!panel->document())
        panel->setDocument(this);
    // The property is set before the bindings run, so a binding that reads finestraProgetti finds
    // the new panel and not null.
    setFinestraProgetti(panel);
    BindingManager::executeBindings(this, QStringLiteral("finestraProgetti"), Value(panel));
    return panel;
}

} // namespace second_variant::views
