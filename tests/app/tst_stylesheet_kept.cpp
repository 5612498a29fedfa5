// A declaration that already has its values when the application declares its sheet keeps
// them: the sheet fills only what is empty. Its own program, so that the style manager is
// fresh.
#include "AppFixture.h"

#include "views/MenuFile.h"

#include "platform/components/containers/Panel.h"
#include "platform/styles/CSSSelector.h"
#include "platform/styles/CSSStyleDeclaration.h"

#include <QtTest>

using namespace platform;
using namespace apptest;

class TestStyleSheetKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void existingFactoryIsKept();
};

void TestStyleSheetKept::existingFactoryIsKept()
{
    Service service;
    StyleManager* manager = StyleManager::instance();
    auto* mine = new CSSStyleDeclaration(CSSSelector(QStringLiteral("spark.components.Button")), manager);
    mine->setFactory([](StyleObject& s) { s.set(QStringLiteral("chromeColor"), 0x123456); });
    QCOMPARE(manager->getStyleDeclaration("spark.components.Button"), mine);

    App a;
    a.nav()->pushView(&views::MenuFile::staticClass());
    settle();
    auto* menu = qobject_cast<views::MenuFile*>(a.active());
    QVERIFY(menu);
    QCOMPARE(manager->getStyleDeclaration("spark.components.Button"), mine);
    QCOMPARE(menu->pulsanteNuovoProgetto()->getStyleColor("chromeColor"), 0x123456u);
    // Without the sheet's button rule the text keeps what it inherits from the red panel's
    // context: not the sheet's 0x0F0F0F.
    QVERIFY(menu->pulsanteNuovoProgetto()->getStyleColor("color") != 0x0F0F0Fu);
    // The other rules are in place.
    QCOMPARE(menu->finestraProgetti()->getStyleColor("chromeColor"), 0xE00023u);
}

QTEST_MAIN(TestStyleSheetKept)
#include "tst_stylesheet_kept.moc"
