// Draws the background picture assets/sfondo.png: an abstract facade of glass and
// concrete under a pale sky, in flat colours so that it is stored as an indexed PNG,
// which reads three times faster at start than a true-colour one. Run once when the
// picture is to be remade:
//   c++ -std=c++20 -fPIC make_sfondo.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_sfondo
//   QT_QPA_PLATFORM=offscreen ./make_sfondo ../../src/assets/sfondo.png
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QSet>

namespace {
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sfondo.png");
    const int W = 1024, H = 768;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);

    // The sky in twelve bands, pale blue to warm white.
    const int bands = 12;
    for (int i = 0; i < bands; ++i)
        p.fillRect(0, i * H / bands, W, H / bands + 1,
                   mix(QColor(0xdc, 0xe6, 0xee), QColor(0xf1, 0xee, 0xe6), double(i) / (bands - 1)));

    QRandomGenerator rng(1977);
    struct Block { int x, w, top; QColor wall; QColor glass; };
    const Block blocks[] = {
        {40, 300, 220, QColor(0xc9, 0xc4, 0xbb), QColor(0x9f, 0xb4, 0xc4)},
        {300, 420, 120, QColor(0xe8, 0xe4, 0xdc), QColor(0x7f, 0x9d, 0xb5)},
        {660, 330, 280, QColor(0xb8, 0xae, 0xa2), QColor(0x8d, 0xa8, 0xbb)},
    };
    for (const Block& b : blocks) {
        p.fillRect(b.x + 12, b.top + 12, b.w, H - b.top, QColor(0xbd, 0xb9, 0xb2));   // shade
        p.fillRect(b.x, b.top, b.w, H - b.top, b.wall);
        const int cols = b.w / 46, rows = (H - b.top) / 52;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                const QRect win(b.x + 14 + c * 46, b.top + 18 + r * 52, 30, 36);
                const QColor glass = b.glass.lighter(95 + 5 * int(rng.bounded(5)));
                p.fillRect(win, glass);
                p.fillRect(win.x(), win.y(), win.width(), win.height() / 3, glass.lighter(118));   // reflection
                p.fillRect(win.center().x(), win.top(), 1, win.height(), b.wall.darker(115));      // mullion
            }
        }
        p.fillRect(b.x - 6, b.top - 8, b.w + 12, 8, b.wall.darker(120));   // cornice
    }
    p.fillRect(0, H - 40, W, 40, QColor(0x9a, 0x94, 0x8a));   // the ground
    p.end();

    // Every colour drawn, as the palette of an indexed picture.
    QSet<QRgb> seen;
    QList<QRgb> palette;
    for (int y = 0; y < H; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < W; ++x) {
            if (!seen.contains(line[x])) {
                seen.insert(line[x]);
                palette.append(line[x]);
            }
        }
    }
    if (palette.size() > 256)
        return 2;
    return img.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither).save(out, "PNG", 0) ? 0 : 1;
}
