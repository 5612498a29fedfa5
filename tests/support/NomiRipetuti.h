#pragma once

// Data for the real climate-data service in which one municipality name stands in two
// provinces: CALLIANO in Asti (listed first) and in Trento, with their own figures
// (DPR 412/1993: AT E 2699 GG 258 m, TN E 2686 GG 187 m).

#include "service/ClimateService.h"

#include <QFile>
#include <QTemporaryDir>

namespace testsupport {

inline service::ClimateData datiConNomiRipetuti(QString* error = nullptr)
{
    service::ClimateData data;
    QTemporaryDir dir;
    auto scrivi = [&](const char* nome, const QByteArray& testo) {
        QFile f(dir.filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::WriteOnly) && f.write(testo) == testo.size();
    };
    QByteArray mensili = "targa,mese,t_media,p_vapore\n";
    const double tAT[12] = {12.9, 7.2, 2.6, 1.2, 3.4, 8.1, 12.2, 16.6, 20.9, 23.3, 22.7, 18.4};
    const double tTN[12] = {12.2, 6.3, 1.8, 0.9, 3.1, 7.9, 11.9, 16.2, 20.1, 22.3, 21.8, 17.6};
    for (int i = 0; i < 12; ++i) {
        const int mese = (i + 9) % 12 + 1;   // October first
        mensili += "AT," + QByteArray::number(mese) + ',' + QByteArray::number(tAT[i]) + ",600\n";
        mensili += "TN," + QByteArray::number(mese) + ',' + QByteArray::number(tTN[i]) + ",550\n";
    }
    const bool scritti =
        dir.isValid() &&
        scrivi("province.csv", "targa,provincia,altitudine,latitudine,longitudine,gradiente\n"
                               "AT,Asti,123,44.90,8.21,178\n"
                               "TN,Trento,194,46.07,11.12,178\n") &&
        scrivi("mensili.csv", mensili) &&
        scrivi("comuni.csv", "pr,z,gr-g,alt,comune\n"
                             "AT,E,2699,258,CALLIANO\n"
                             "AT,E,2617,123,ASTI\n"
                             "TN,E,2686,187,CALLIANO\n"
                             "TN,E,2567,194,TRENTO\n");
    if (!scritti) {
        if (error)
            *error = QStringLiteral("cannot write the data folder");
        return data;
    }
    data.loadSampleDir(dir.path(), error);
    return data;
}

} // namespace testsupport
