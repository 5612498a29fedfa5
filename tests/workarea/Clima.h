#pragma once

// Climate records for the tables: one computed from delivered texts as the service sends
// them, and one whose lists a test fills value by value.

#include "tipi/Type_CLIMA.h"
#include "tipi/Type_PROGETTO.h"

#include "platform/core/Object.h"

#include <QLocale>

namespace workarea {

// Rome's figures (province altitude 129, municipality 20, zone D).
inline std::shared_ptr<tipi::Type_CLIMA> climaCalcolato()
{
    auto c = tipi::Type_CLIMA::make();
    c->setTempmedia(QStringLiteral("[17.0,12.4,8.5,7.5,8.0,10.7,13.6,18.0,22.5,25.1,25.4,21.0]"));
    c->setPressmedia(QStringLiteral("[1433.1,1121.1,856.4,785.5,766.6,908.0,1095.9,1423.4,1781.5,2016.0,2078.2,1717.5]"));
    c->setZona(QStringLiteral("D"));
    c->setGradi(1415);
    c->setAltitudineprovincia(129);
    c->setAltitudinecomune(20);
    c->setLatitudine(41.8);
    c->setGradiente(147);
    c->inizializza();
    return c;
}

inline std::shared_ptr<platform::Array> dodici(const platform::Value& v)
{
    platform::ValueList items;
    for (int i = 0; i < 12; ++i)
        items.append(v);
    return platform::Array::make(items);
}

// A record whose lists hold the given values.
inline std::shared_ptr<tipi::Type_CLIMA> climaCon(const std::shared_ptr<platform::Array>& lista)
{
    auto c = tipi::Type_CLIMA::make();
    c->TemperatureMedie = lista;
    c->TemperatureMinime = dodici(1.0);
    c->Pve = dodici(QStringLiteral("1000"));
    c->URe = dodici(0.7);
    c->Tint = dodici(20.0);
    c->n = dodici(0.5);
    return c;
}

// How a month cell shows a number, worked out independently of the platform's formatter:
// two decimals, trailing zeros and point dropped, thousands grouped with commas.
inline QString testoAtteso(double v)
{
    QString s = QLocale(QLocale::English).toString(v, 'f', 2);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

} // namespace workarea
