#pragma once

// The build-up pages as the user reaches them: the full application with the real
// climate-data service, a new project made complete so that its tabs open, the tab
// "Elabora le stratigrafie", and helpers that add build-ups through the name pop-up.

#include "workarea/WorkareaFixture.h"

#include "RendererStratigrafiaInElenco.h"
#include "finestre/FinestraInput.h"
#include "views/ElaboraStratigrafia.h"
#include "views/ElencoStratigrafie.h"
#include "views/GestioneStratigrafie.h"

#include "tipi/Type_Stratigrafia.h"

#include "platform/components/containers/TitleWindow.h"
#include "platform/components/controls/Label.h"
#include "platform/components/lists/List.h"
#include "platform/components/navigation/SlideViewTransition.h"
#include "platform/components/popups/PopUpManager.h"

#include <QPointer>

namespace strat {

using namespace platform;
using namespace workarea;
using apptest::App;
using apptest::click;
using apptest::settle;

// A project the settings view calls complete: a name and a climatic zone.
inline void completa()
{
    dati::Dati::progettoInCorso()->setNomeProgetto(QStringLiteral("Prova"));
    auto c = tipi::Type_CLIMA::make();
    c->setZona(QStringLiteral("E"));
    dati::Dati::progettoInCorso()->setDatiGeoClimatici(c);
    settle();
}

// From the login screen to the list of build-ups of a new, complete project.
inline views::ElencoStratigrafie* elenco(App& a)
{
    views::AreaDiLavoro* area = nuovoProgetto(a);
    if (!area)
        return nullptr;
    completa();
    scegliScheda(area, 2);
    return vistaAttiva<views::ElencoStratigrafie>(area);
}

// The direction of the navigator's last slide.
inline QString direzione(ViewNavigator* nav)
{
    auto slide = std::dynamic_pointer_cast<SlideViewTransition>(nav->lastTransition());
    return slide ? slide->direction() : QStringLiteral("<none>");
}

inline views::GestioneStratigrafie* gestione(App& a)
{
    return dynamic_cast<views::GestioneStratigrafie*>(a.active());
}

inline RendererStratigrafiaInElenco* riga(views::ElencoStratigrafie* e, int i)
{
    return dynamic_cast<RendererStratigrafiaInElenco*>(e->listaStratigrafie()->rendererAt(i));
}

// The name pop-up on the screen, if one is shown.
inline finestre::FinestraInput* finestraAperta(views::ElencoStratigrafie* e)
{
    auto* f = dynamic_cast<finestre::FinestraInput*>(e->finestraNome());
    return f && f->isVisible() ? f : nullptr;
}

// "Aggiungi nuova stratigrafia", the name typed into the pop-up, then "OK".
inline bool aggiungi(views::ElencoStratigrafie* e, const QString& nome)
{
    click(e->pulsanteAggiungi());
    finestre::FinestraInput* f = finestraAperta(e);
    if (!f)
        return false;
    if (!nome.isEmpty())
        digita(f->campoInput(), nome);
    click(f->pulsanteOk());
    return !finestraAperta(e);
}

inline QStringList nomi(const std::shared_ptr<ArrayList>& elenco)
{
    QStringList out;
    for (int i = 0; i < elenco->length(); ++i)
        out << elenco->getItemAt(i).asSharedOf<tipi::Type_Stratigrafia>()->nomeStratigrafia();
    return out;
}

inline std::shared_ptr<tipi::Type_Stratigrafia> record(int i)
{
    return dati::Dati::progettoInCorso()->stratigrafie()->getItemAt(i).asSharedOf<tipi::Type_Stratigrafia>();
}

// The texts of the value labels of the eleven result rows.
inline QStringList valori(views::ElaboraStratigrafia* v)
{
    QStringList out;
    for (Label* l : v->valoriRisultati())
        out << (l ? l->text() : QStringLiteral("<none>"));
    return out;
}

} // namespace strat
