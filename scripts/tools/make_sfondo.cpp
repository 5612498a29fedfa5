// Draws the background picture assets/sfondo.png: an abstract facade of glass and
// concrete under a pale sky. Run once when the picture is to be remade:
//   c++ -std=c++20 -fPIC make_sfondo.cpp $(pkg-config --cflags --libs Qt6Gui) -o make_sfondo
//   QT_QPA_PLATFORM=offscreen ./make_sfondo ../../src/assets/sfondo.png
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("sfondo.png");
    const int W = 1024, H = 768;
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0xdc, 0xe6, 0xee));
    sky.setColorAt(0.6, QColor(0xf4, 0xf1, 0xea));
    sky.setColorAt(1, QColor(0xe9, 0xe4, 0xda));
    p.fillRect(img.rect(), sky);

    QRandomGenerator rng(1977);
    // Three blocks in perspective-free elevation, back to front.
    struct Block { int x, w, top; QColor wall; QColor glass; };
    const Block blocks[] = {
        {40, 300, 220, QColor(0xc9, 0xc4, 0xbb), QColor(0x9f, 0xb4, 0xc4)},
        {300, 420, 120, QColor(0xe8, 0xe4, 0xdc), QColor(0x7f, 0x9d, 0xb5)},
        {660, 330, 280, QColor(0xb8, 0xae, 0xa2), QColor(0x8d, 0xa8, 0xbb)},
    };
    for (const Block& b : blocks) {
        p.fillRect(b.x + 12, b.top + 12, b.w, H - b.top, QColor(0, 0, 0, 28));   // shade
        p.fillRect(b.x, b.top, b.w, H - b.top, b.wall);
        const int cols = b.w / 46, rows = (H - b.top) / 52;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                QRect win(b.x + 14 + c * 46, b.top + 18 + r * 52, 30, 36);
                QLinearGradient g(win.topLeft(), win.bottomRight());
                QColor glass = b.glass.lighter(95 + int(rng.bounded(25)));
                g.setColorAt(0, glass.lighter(125));
                g.setColorAt(1, glass);
                p.fillRect(win, g);
                p.setPen(QPen(b.wall.darker(115), 1));
                p.drawLine(win.center().x(), win.top(), win.center().x(), win.bottom());
            }
        }
        p.fillRect(b.x - 6, b.top - 8, b.w + 12, 8, b.wall.darker(120));   // cornice
    }
    // The ground line.
    p.fillRect(0, H - 40, W, 40, QColor(0x9a, 0x94, 0x8a));
    p.end();
    return img.save(out) ? 0 : 1;
}
