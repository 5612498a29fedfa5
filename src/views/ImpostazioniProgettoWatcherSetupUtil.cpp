#include "views/ImpostazioniProgettoWatcherSetupUtil.h"

#include "views/ImpostazioniProgetto.h"

#include "dati/Dati.h"

using namespace platform;

namespace views {

const Class& views_ImpostazioniProgettoWatcherSetupUtil::staticClass()
{
    static const WatcherSetupUtilClass c(QStringLiteral("_views_ImpostazioniProgettoWatcherSetupUtil"), &init);
    return c;
}

void views_ImpostazioniProgettoWatcherSetupUtil::init(const Value&)
{
    ImpostazioniProgetto::watcherSetupUtil = std::make_unique<views_ImpostazioniProgettoWatcherSetupUtil>();
}

void views_ImpostazioniProgettoWatcherSetupUtil::setup(Object* target, const PropertyGetter& propertyGetter,
                                                       const PropertyGetter&, const std::vector<BindingPtr>& b,
                                                       std::vector<WatcherPtr>& w)
{
    const WatcherEvents propertyChange{{QStringLiteral("propertyChange"), true}};
    const WatcherEvents testo{{QStringLiteral("change"), true}, {QStringLiteral("textChanged"), true}};
    const WatcherEvents scelta{{QStringLiteral("valueCommit"), true}, {QStringLiteral("change"), true}};
    using L = std::vector<BindingPtr>;
    auto vista = [&](const char* nome, L l) {
        return std::make_shared<PropertyWatcher>(QString::fromLatin1(nome), propertyChange, std::move(l), propertyGetter);
    };
    auto figlio = [&](const char* nome, const WatcherEvents& ev, L l) {
        return std::make_shared<PropertyWatcher>(QString::fromLatin1(nome), ev, std::move(l));
    };
    auto statico = [&](const char* nome, L l) {
        return std::make_shared<StaticPropertyWatcher>(QString::fromLatin1(nome), propertyChange, std::move(l));
    };

    w.resize(25);
    // Made in this order: the listeners get registered in it.
    w[21] = vista("ProgettoProvincia", {b[17]});
    w[22] = figlio("selectedItem", scelta, {b[17]});
    w[17] = vista("ProgettoProgettista", {b[15]});
    w[18] = figlio("text", testo, {b[15]});
    w[15] = vista("ProgettoNome", {b[14]});
    w[16] = figlio("text", testo, {b[14]});
    w[4] = statico("elencoProvince", {b[3]});
    w[0] = statico("progettoInCorso", {b[0], b[1], b[2], b[4], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13]});
    w[3] = figlio("descrizioneProgetto", propertyChange, {b[2]});
    w[8] = figlio("datiGeoClimatici", propertyChange, {b[7], b[8], b[9], b[10], b[11], b[12], b[13]});
    w[10] = figlio("gradi", propertyChange, {b[9]});
    w[9] = figlio("zona", propertyChange, {b[7], b[8]});
    w[12] = figlio("latitudine", propertyChange, {b[11]});
    w[13] = figlio("altitudineprovincia", propertyChange, {b[12]});
    w[14] = figlio("altitudinecomune", propertyChange, {b[13]});
    w[11] = figlio("gradiente", propertyChange, {b[10]});
    w[1] = figlio("nomeProgetto", propertyChange, {b[0]});
    w[2] = figlio("nomeProgettista", propertyChange, {b[1]});
    w[5] = figlio("provincia", propertyChange, {b[4]});
    w[7] = figlio("comune", propertyChange, {b[6]});
    w[23] = vista("ProgettoComune", {b[18]});
    w[24] = figlio("selectedItem", scelta, {b[18]});
    w[19] = vista("ProgettoDescrizione", {b[16]});
    w[20] = figlio("text", testo, {b[16]});
    w[6] = statico("elencoComuni", {b[5]});

    const Value view(target);
    const Value dati(dati::Dati::classe());
    w[21]->updateParent(view);
    w[21]->addChild(w[22]);
    w[17]->updateParent(view);
    w[17]->addChild(w[18]);
    w[15]->updateParent(view);
    w[15]->addChild(w[16]);
    w[4]->updateParent(dati);
    w[0]->updateParent(dati);
    w[0]->addChild(w[3]);
    w[0]->addChild(w[8]);
    for (int i : {10, 9, 12, 13, 14, 11})
        w[8]->addChild(w[i]);
    for (int i : {1, 2, 5, 7})
        w[0]->addChild(w[i]);
    w[23]->updateParent(view);
    w[23]->addChild(w[24]);
    w[19]->updateParent(view);
    w[19]->addChild(w[20]);
    w[6]->updateParent(dati);
}

} // namespace views
