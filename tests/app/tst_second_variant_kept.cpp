// A declaration that already has its values when the second variant declares its sheet
// keeps them: the sheet fills only what is empty. Its own program, so that the style
// manager is fresh.
#include "AppFixture.h"

#include "platform/components/controls/Image.h"
#include "platform/styles/CSSSelector.h"
#include "platform/styles/CSSStyleDeclaration.h"
#include "platform/styles/StyleSheet.h"

#include <QtTest>

using namespace platform;
using namespace apptest;

class TestSecondVariantKept : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void existingFactoryIsKept();
};

void TestSecondVariantKept::existingFactoryIsKept()
{
    Service service;
    StyleManager* manager = StyleManager::instance();
    manager->setApplicationDPI(320);
    auto* mine = new CSSStyleDeclaration(StyleSheet::id(QStringLiteral("sfondo")), manager);
    mine->setFactory([](StyleObject& s) { StyleSheet::setInsets(s, 7, 7, 7, 7); });
    QCOMPARE(manager->getStyleDeclaration("#sfondo"), mine);

    MainApp a;
    QCOMPARE(manager->getStyleDeclaration("#sfondo"), mine);
    // Neither the base values nor the density ones replace what was there.
    QCOMPARE(a.app->sfondo()->getStyleNumber("top"), 7.0);
    QCOMPARE(a.app->sfondo()->getStyleNumber("left"), 7.0);
    // The other rules are in place.
    QCOMPARE(a.nav()->getStyleNumber("left"), 40.0);
    QCOMPARE(a.nav()->pulsanteTOLV()->getStyleColor("chromeColor"), 0xDDDDDDu);
}

QTEST_MAIN(TestSecondVariantKept)
#include "tst_second_variant_kept.moc"
