/*
 * Builds a form of five text inputs, each under its label. The constructor only sets the view's
 * look and a content factory; when the platform calls that factory, `campo` makes each input,
 * stores it through its setter and announces it under its id. Until then the five properties are
 * null.
 */
#include "views/Report.h"

#include "platform/binding/BindingManager.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/layout/GroupBase.h"

using namespace platform;

namespace views {

const Class& Report::staticClass()
{
    static const Class c(QStringLiteral("views.Report"), &View::staticClass(),
                         [] { return std::make_unique<Report>(); });
    return c;
}

const PropertyTable& Report::staticProperties()
{
    using C = Report;
    static const PropertyTable t = [] {
        // Starts from the base view's properties. Each name here is also the id of an input and
        // the name its setter reports, so the three have to change together.
        PropertyTable p(&View::staticProperties());
        p.prop(QStringLiteral("ProgettoNome"), PropType::Object, &C::ProgettoNome, &C::setProgettoNome, true);
        p.prop(QStringLiteral("ProgettoDescrizione"), PropType::Object, &C::ProgettoDescrizione,
               &C::setProgettoDescrizione, true);
        p.prop(QStringLiteral("ProgettoProgettista"), PropType::Object, &C::ProgettoProgettista,
               &C::setProgettoProgettista, true);
        p.prop(QStringLiteral("ProgettoProvincia"), PropType::Object, &C::ProgettoProvincia, &C::setProgettoProvincia,
               true);
        p.prop(QStringLiteral("ProgettoComune"), PropType::Object, &C::ProgettoComune, &C::setProgettoComune, true);
        return p;
    }();
    return t;
}

Report::Report(QWidget* parent) : View(parent)
{
    setTitle(QStringLiteral("DettagliProgetto"));
    setActionBarVisible(false);
    setStyle(QStringLiteral("backgroundAlpha"), 1);
    setMxmlContentFactory([this] { return Report_Array1_c(); });
}

Report::~Report() = default;

// Like the other setters, it goes through assignProperty with the registered name instead of
// writing the member directly.
void Report::setProgettoNome(TextInput* v) { assignProperty(QStringLiteral("ProgettoNome"), _ProgettoNome, v); }
void Report::setProgettoDescrizione(TextInput* v)
{
    assignProperty(QStringLiteral("ProgettoDescrizione"), _ProgettoDescrizione, v);
}
void Report::setProgettoProgettista(TextInput* v)
{
    assignProperty(QStringLiteral("ProgettoProgettista"), _ProgettoProgettista, v);
}
void Report::setProgettoProvincia(TextInput* v)
{
    assignProperty(QStringLiteral("ProgettoProvincia"), _ProgettoProvincia, v);
}
void Report::setProgettoComune(TextInput* v) { assignProperty(QStringLiteral("ProgettoComune"), _ProgettoComune, v); }

// Creates an input and ties it to its property. `id` and `setter` must belong to the same
// property, as in "ProgettoNome" with setProgettoNome; a mismatched pair would store the input
// under one name and announce it under another.
TextInput* Report::campo(const QString& id, bool fullWidth, void (Report::*setter)(TextInput*))
{
    auto* input = new TextInput;
    // When false, no width is set and the input keeps its default, as for the province and the
    // municipality.
    if (fullWidth)
        input->setPercentWidth(100);
    input->setId(id);
    if (!input->document())
        input->setDocument(this);
    (this->*setter)(input);
    // Comes after the setter, so a binding that reads the property finds the new input.
    BindingManager::executeBindings(this, id, Value(input));
    return input;
}

QList<UIComponent*> Report::Report_Array1_c()
{
    auto label = [](const QString& text) { return new Label(text); };
    auto* group = new VGroup;
    group->setStyle(QStringLiteral("top"), 30);
    group->setStyle(QStringLiteral("bottom"), 30);
    group->setStyle(QStringLiteral("left"), 30);
    group->setStyle(QStringLiteral("right"), 30);
    // The list order is the order from top to bottom, with a spacer between one label and input
    // pair and the next.
    group->setMxmlContent({
        label(QStringLiteral("Nome del progetto")),
        campo(QStringLiteral("ProgettoNome"), true, &Report::setProgettoNome),
        new Spacer,
        label(QStringLiteral("Descrizione del progetto")),
        campo(QStringLiteral("ProgettoDescrizione"), true, &Report::setProgettoDescrizione),
        new Spacer,
        label(QStringLiteral("Nome del progettista")),
        campo(QStringLiteral("ProgettoProgettista"), true, &Report::setProgettoProgettista),
        new Spacer,
        label(QStringLiteral("Provincia")),
        campo(QStringLiteral("ProgettoProvincia"), false, &Report::setProgettoProvincia),
        new Spacer,
        label(QStringLiteral("Comune")),
        campo(QStringLiteral("ProgettoComune"), false, &Report::setProgettoComune),
    });
    return {group};
}

} // namespace views
