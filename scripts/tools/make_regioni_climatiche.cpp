// Draws the picture "assets/regioni climatiche.jpg" shown beside the project settings: the
// six climatic zones A to F with their bands of degree-days, as a legend with a scale, all of
// it within the part that the view's crop keeps (regioni_climatiche.h).
// Run once when the picture is to be remade:
//   c++ -std=c++20 -fPIC make_regioni_climatiche.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_regioni
//   QT_QPA_PLATFORM=offscreen ./make_regioni "../../src/assets/regioni climatiche.jpg"
#include "regioni_climatiche.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

struct Zona {
    const char* lettera;
    int da;       // degree-days, lower bound (exclusive except for A)
    int a;        // upper bound; 0: no upper bound
    QColor colore;
    const char* banda;
};

} // namespace

int main(int argc, char** argv)
{
    using namespace regioni;
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("regioni climatiche.jpg");
    QImage img(LATO, LATO, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Background: a pale wash, lighter towards the middle where the legend stands.
    QRadialGradient wash(QPointF(LATO / 2.0, LATO / 2.0), LATO * 0.75);
    wash.setColorAt(0, QColor(0xFA, 0xFA, 0xF7));
    wash.setColorAt(1, QColor(0xE6, 0xE6, 0xE0));
    p.fillRect(img.rect(), wash);
    // The legend's card.
    QPainterPath card;
    card.addRoundedRect(QRectF(SALVO).adjusted(-14, -14, 14, 14), 18, 18);
    p.fillPath(card, QColor(0xFC, 0xFC, 0xFA));
    p.setPen(QPen(QColor(0xD6, 0xD6, 0xD0), 2));
    p.drawPath(card);

    const Zona zone[] = {
        {"A", 0, 600, QColor(0xC6, 0x28, 0x28), "fino a 600 GG"},
        {"B", 600, 900, QColor(0xEF, 0x6C, 0x00), "da 601 a 900 GG"},
        {"C", 900, 1400, QColor(0xF9, 0xA8, 0x25), "da 901 a 1.400 GG"},
        {"D", 1400, 2100, QColor(0x7C, 0xB3, 0x42), "da 1.401 a 2.100 GG"},
        {"E", 2100, 3000, QColor(0x1E, 0x88, 0xE5), "da 2.101 a 3.000 GG"},
        {"F", 3000, 0, QColor(0x28, 0x35, 0x93), "oltre 3.000 GG"},
    };

    // Heading band in the application's red.
    QPainterPath band;
    band.addRoundedRect(QRectF(INTESTAZIONE), 10, 10);
    p.fillPath(band, QColor::fromRgb(ROSSO));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 30, QFont::Bold));
    const QRect testo = INTESTAZIONE.adjusted(30, 10, -30, -10);
    p.drawText(QRect(testo.left(), testo.top(), testo.width(), 54), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Zone climatiche"));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 14));
    p.drawText(QRect(testo.left(), testo.top() + 54, testo.width(), 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("La zona del comune secondo i suoi gradi giorno (GG)"));

    // One row per zone: the letter in a coloured disc, the band, and a bar on a scale of
    // 0 to 3,600 degree-days (zone F runs off the end of the scale).
    const int left = SALVO.left() + 10, rowTop = INTESTAZIONE.bottom() + 16, rowH = 68;
    const double scaleMax = 3600;
    auto xOf = [&](double gg) { return SCALA_DA + (SCALA_A - SCALA_DA) * gg / scaleMax; };
    QFont lettera(QStringLiteral("DejaVu Sans"), 24, QFont::Bold);
    QFont banda(QStringLiteral("DejaVu Sans"), 12);
    for (int i = 0; i < 6; ++i) {
        const Zona& z = zone[i];
        const int y = rowTop + i * rowH;
        if (i % 2 == 0)
            p.fillRect(QRect(SALVO.left(), y, SALVO.width(), rowH), QColor(0xF0, 0xF0, 0xEC));
        p.setPen(Qt::NoPen);
        p.setBrush(z.colore);
        p.drawEllipse(QRectF(left, y + 10, 48, 48));
        p.setPen(Qt::white);
        p.setFont(lettera);
        p.drawText(QRectF(left, y + 10, 48, 48), Qt::AlignCenter, QString::fromLatin1(z.lettera));
        p.setPen(QColor(0x0F, 0x0F, 0x0F));
        p.setFont(banda);
        p.drawText(QRect(left + 62, y, SCALA_DA - left - 70, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(z.banda));

        const double x0 = xOf(z.da);
        const double x1 = z.a ? xOf(z.a) : SCALA_A;
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0, z.colore.lighter(135));
        g.setColorAt(1, z.colore);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x0, y + 20, x1 - x0, 28), 5, 5);
        p.fillPath(bar, g);
        if (!z.a) {
            // Open-ended: an arrow past the end of the scale.
            QPainterPath arrow;
            arrow.moveTo(SCALA_A, y + 14);
            arrow.lineTo(SCALA_A + 16, y + 34);
            arrow.lineTo(SCALA_A, y + 54);
            arrow.closeSubpath();
            p.fillPath(arrow, z.colore);
        }
    }

    // The scale under the rows, its numbers under the line.
    p.setPen(QPen(QColor::fromRgb(GRIGIO_SCALA), 5));
    p.drawLine(QPointF(SCALA_DA, LINEA_SCALA), QPointF(SCALA_A, LINEA_SCALA));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    for (int gg : {0, 600, 900, 1400, 2100, 3000}) {
        const double x = xOf(gg);
        p.drawLine(QPointF(x, LINEA_SCALA - 7), QPointF(x, LINEA_SCALA + 7));
        const QString text = gg >= 1000 ? QStringLiteral("%1.%2").arg(gg / 1000).arg(gg % 1000, 3, 10, QLatin1Char('0'))
                                        : QString::number(gg);
        p.drawText(QRectF(x - 40, LINEA_SCALA + 10, 80, 22), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRect(SALVO.left() + 10, SCALA.bottom() - 4, SALVO.width() - 20, SALVO.bottom() - SCALA.bottom() + 4),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
               QStringLiteral("Gradi giorno: somma, nel periodo di riscaldamento, delle differenze tra 20 °C "
                              "e la temperatura media giornaliera esterna"));
    p.end();
    return img.save(out, "JPG", 92) ? 0 : 1;
}
