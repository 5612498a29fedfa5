// Draws the picture "assets/regioni climatiche.jpg" shown beside the project settings: the
// six climatic zones A to F with their bands of degree-days, as a legend with a scale.
// Run once when the picture is to be remade:
//   c++ -std=c++20 -fPIC make_regioni_climatiche.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_regioni
//   QT_QPA_PLATFORM=offscreen ./make_regioni "../../src/assets/regioni climatiche.jpg"
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("regioni climatiche.jpg");
    const int W = 900, H = 900;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(QColor(0xFA, 0xFA, 0xF7));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const Zona zone[] = {
        {"A", 0, 600, QColor(0xC6, 0x28, 0x28), "fino a 600 GG"},
        {"B", 600, 900, QColor(0xEF, 0x6C, 0x00), "da 601 a 900 GG"},
        {"C", 900, 1400, QColor(0xF9, 0xA8, 0x25), "da 901 a 1.400 GG"},
        {"D", 1400, 2100, QColor(0x7C, 0xB3, 0x42), "da 1.401 a 2.100 GG"},
        {"E", 2100, 3000, QColor(0x1E, 0x88, 0xE5), "da 2.101 a 3.000 GG"},
        {"F", 3000, 0, QColor(0x28, 0x35, 0x93), "oltre 3.000 GG"},
    };

    // Title band in the application's red.
    p.fillRect(QRect(0, 0, W, 130), QColor(0xE0, 0x00, 0x23));
    QFont title(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(60, 20, W - 120, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zone climatiche"));
    QFont sub(QStringLiteral("DejaVu Sans"), 15);
    p.setFont(sub);
    p.drawText(QRect(60, 78, W - 120, 36), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("La zona del comune secondo i suoi gradi giorno (GG)"));

    // One row per zone: the letter in a coloured disc, the band, and a bar on a scale of
    // 0 to 3,600 degree-days (zone F runs off the end of the scale).
    const int left = 60, barLeft = 390, barRight = W - 60, rowTop = 175, rowH = 100;
    const double scaleMax = 3600;
    auto xOf = [&](double gg) { return barLeft + (barRight - barLeft) * gg / scaleMax; };
    QFont lettera(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
    QFont banda(QStringLiteral("DejaVu Sans"), 14);
    for (int i = 0; i < 6; ++i) {
        const Zona& z = zone[i];
        const int y = rowTop + i * rowH;
        if (i % 2 == 0)
            p.fillRect(QRect(0, y, W, rowH), QColor(0xF0, 0xF0, 0xEC));
        p.setPen(Qt::NoPen);
        p.setBrush(z.colore);
        p.drawEllipse(QRectF(left, y + 18, 64, 64));
        p.setPen(Qt::white);
        p.setFont(lettera);
        p.drawText(QRectF(left, y + 18, 64, 64), Qt::AlignCenter, QString::fromLatin1(z.lettera));
        p.setPen(QColor(0x0F, 0x0F, 0x0F));
        p.setFont(banda);
        p.drawText(QRect(left + 84, y, barLeft - left - 90, rowH), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(z.banda));

        const double x0 = xOf(z.da);
        const double x1 = z.a ? xOf(z.a) : barRight;
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0, z.colore.lighter(135));
        g.setColorAt(1, z.colore);
        QPainterPath bar;
        bar.addRoundedRect(QRectF(x0, y + 30, x1 - x0, 40), 6, 6);
        p.fillPath(bar, g);
        if (!z.a) {
            // Open-ended: an arrow past the end of the scale.
            QPainterPath arrow;
            arrow.moveTo(barRight, y + 22);
            arrow.lineTo(barRight + 26, y + 50);
            arrow.lineTo(barRight, y + 78);
            arrow.closeSubpath();
            p.fillPath(arrow, z.colore);
        }
    }

    // The scale under the rows.
    const int scaleY = rowTop + 6 * rowH + 20;
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.drawLine(QPointF(barLeft, scaleY), QPointF(barRight, scaleY));
    QFont tick(QStringLiteral("DejaVu Sans"), 12);
    p.setFont(tick);
    for (int gg : {0, 600, 900, 1400, 2100, 3000}) {
        const double x = xOf(gg);
        p.drawLine(QPointF(x, scaleY - 6), QPointF(x, scaleY + 6));
        const QString text = gg >= 1000 ? QStringLiteral("%1.%2").arg(gg / 1000).arg(gg % 1000, 3, 10, QLatin1Char('0'))
                                        : QString::number(gg);
        p.drawText(QRectF(x - 40, scaleY + 8, 80, 24), Qt::AlignHCenter | Qt::AlignTop, text);
    }
    p.setFont(banda);
    p.setPen(QColor(0x44, 0x44, 0x44));
    p.drawText(QRect(left, scaleY + 36, W - 2 * left, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Gradi giorno: somma, nel periodo di riscaldamento, delle differenze tra 20 °C "
                              "e la temperatura media giornaliera esterna"));
    p.end();
    return img.save(out, "JPG", 92) ? 0 : 1;
}
