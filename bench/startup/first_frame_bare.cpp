// The floor of the start-up benchmark: a bare Qt Widgets program that shows one window with
// a label and a button, ending at its first frame.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* target) : m_target(target) {}
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && watched == m_target) {
            painted = true;
            QCoreApplication::exit(0);
        }
        return false;
    }
    bool painted = false;

private:
    QWidget* m_target;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("Login utente di TOLV"));
    layout->addWidget(label);
    layout->addWidget(new QPushButton(QStringLiteral("LOGIN")));
    FirstFrame probe(label);
    qapp.installEventFilter(&probe);
    window.resize(1024, 768);
    window.show();
    QApplication::exec();
    return probe.painted ? 0 : 4;
}
