#pragma once

#include "tipi/Campi.h"

#include "platform/events/Bindable.h"

#include <stdexcept>

namespace tipi {

// A calculation or a delivered list that cannot be used (a null list, a list never
// delivered). The caller decides what the record is worth afterwards.
class ErroreClima : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Climate record of one municipality: the values the climate-data service delivers and
// the twelve-month lists computed from them, October first.
class Type_CLIMA : public platform::BindableObject {
public:
    using ArrayPtr = std::shared_ptr<platform::Array>;

    Type_CLIMA();
    static std::shared_ptr<Type_CLIMA> make() { return std::make_shared<Type_CLIMA>(); }

    QString className() const override { return QStringLiteral("tipi.Type_CLIMA"); }
    static const platform::PropertyTable& staticProperties();
    const platform::PropertyTable& propertyTable() const override { return staticProperties(); }

    // Plain fields.
    int id = 0;
    QString comune;
    QString provincia;
    QString targa;
    QString area;
    bool ttperiodica = false;
    ArrayPtr TemperatureMedie;
    ArrayPtr TemperatureMinime;
    ArrayPtr Tint;
    ArrayPtr Pve;
    ArrayPtr n;
    QString vent;
    ArrayPtr URe;
    int Classe_Umidita = 0;
    double UR_interna = 0;
    double ProdVapore;
    double VolumeUtile;

    const QString NATURALE = QStringLiteral("naturale");
    const QString MECCANICA = QStringLiteral("meccanica");

    // Write-only monthly lists, as delivered ("[a,b,...]" or "a,b,..."). The pieces are
    // kept as the numbers the text-to-number rule makes of them. A null text is refused
    // with ErroreClima and stores nothing.
    void setPressmedia(const QString& text);
    void setTempmedia(const QString& text);

    // Recomputes every monthly list. Throws ErroreClima when a delivered list is missing;
    // the lists computed before the failure stay as they are.
    void inizializza();
    void calcola_Temperature(const ArrayPtr& TmediaGiornalieraAnno, double altitudineComune, double altitudineProvincia,
                             double latitudine, double gradiente);
    void calcola_Pve(const ArrayPtr& PmediaGiornalieraAnno);
    void calcola_URe();
    void calcola_Tint(const QString& ZonaClimatica);
    void calcola_n();

    // Bindable properties.
    const QString& zona() const { return _zona; }
    void setZona(const QString& v) { assignProperty(QStringLiteral("zona"), _zona, v); }
    double gradi() const { return _gradi; }
    void setGradi(double v) { assignProperty(QStringLiteral("gradi"), _gradi, v); }
    double altitudinecomune() const { return _altitudinecomune; }
    void setAltitudinecomune(double v) { assignProperty(QStringLiteral("altitudinecomune"), _altitudinecomune, v); }
    double altitudineprovincia() const { return _altitudineprovincia; }
    void setAltitudineprovincia(double v)
    {
        assignProperty(QStringLiteral("altitudineprovincia"), _altitudineprovincia, v);
    }
    double gradiente() const { return _gradiente; }
    void setGradiente(double v) { assignProperty(QStringLiteral("gradiente"), _gradiente, v); }
    double latitudine() const { return _latitudine; }
    void setLatitudine(double v) { assignProperty(QStringLiteral("latitudine"), _latitudine, v); }
    double longitudine() const { return _longitudine; }
    void setLongitudine(double v) { assignProperty(QStringLiteral("longitudine"), _longitudine, v); }

private:
    static ArrayPtr splitMonthly(const QString& text);

    QString _zona;
    double _gradi;
    double _altitudinecomune;
    double _altitudineprovincia;
    double _gradiente;
    double _latitudine;
    double _longitudine;
    ArrayPtr _tempmedia;
    ArrayPtr _pressmedia;
};

} // namespace tipi
