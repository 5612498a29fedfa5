/*
 * Checks that a ClassFactory turns a class and a set of properties into separate, configured
 * objects. The tests give a factory a generator and perhaps some properties, then ask it for
 * instances and hold them in unique_ptr, so whoever asks owns the result. A null result is the
 * factory's answer when it has nothing to make or the class is not of the wanted type.
 * initTestCase registers the component classes once, before the other slots run.
 */
#include "platform/components/core/ClassFactory.h"
#include "platform/components/controls/Label.h"
#include "platform/components/Registry.h"
#include "platform/formatters/NumberFormatter.h"

#include <QtTest>

using namespace platform;

class TestClassFactory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { platform::registerComponentClasses(); }
    void everyInstanceGetsTheProperties();
    void undeclaredKeysAreSkipped();
    void noClassMakesNothing();
    void wrongKindIsRefused();
};

void TestClassFactory::everyInstanceGetsTheProperties()
{
    auto factory = ClassFactory::make(&Label::staticClass());
    factory->setProperties(Value(DynamicObject::make({{QStringLiteral("text"), Value("Ottobre")},
                                                      {QStringLiteral("id"), Value("labelDisplay")}})));
    std::unique_ptr<Label> a(factory->newInstanceOf<Label>());
    std::unique_ptr<Label> b(factory->newInstanceOf<Label>());
    QVERIFY(a && b);
    QVERIFY(a.get() != b.get());
    for (Label* l : {a.get(), b.get()}) {
        QCOMPARE(l->text(), QStringLiteral("Ottobre"));
        QCOMPARE(l->id(), QStringLiteral("labelDisplay"));
    }
    // Changing the properties changes what later instances get, not the earlier ones.
    factory->setProperties(Value(DynamicObject::make({{QStringLiteral("text"), Value("Novembre")}})));
    std::unique_ptr<Label> c(factory->newInstanceOf<Label>());
    QCOMPARE(c->text(), QStringLiteral("Novembre"));
    QCOMPARE(a->text(), QStringLiteral("Ottobre"));
}

void TestClassFactory::undeclaredKeysAreSkipped()
{
    auto factory = ClassFactory::make(NumberFormatter::staticClass());
    // Both keys travel in one object: the one NumberFormatter does not declare must neither block
    // fractionalDigits nor end up on the instance as an extra property.
    factory->setProperties(Value(DynamicObject::make({{QStringLiteral("outerDocument"), Value("view")},
                                                      {QStringLiteral("fractionalDigits"), Value(1)}})));
    std::unique_ptr<Object> o(factory->newInstance());
    auto* f = dynamic_cast<NumberFormatter*>(o.get());
    QVERIFY(f);
    QCOMPARE(f->fractionalDigits(), 1);
    QVERIFY(!f->has(QStringLiteral("outerDocument")));
}

void TestClassFactory::noClassMakesNothing()
{
    ClassFactory factory;
    QVERIFY(!factory.newInstance());
    // A Class built from a name alone has no function that creates instances, so a factory with
    // this generator returns null just as one without a generator does.
    const Class abstract(QStringLiteral("tests.Abstract"));
    factory.setGenerator(&abstract);
    QVERIFY(!factory.newInstance());
}

void TestClassFactory::wrongKindIsRefused()
{
    auto factory = ClassFactory::make(NumberFormatter::staticClass());
    QVERIFY(!factory->newInstanceOf<Label>());
    // Setting the generator by name replaces the class given to make, so the factory that has just
    // refused a Label now makes one.
    QVERIFY(factory->set(QStringLiteral("generator"), Value(&Label::staticClass())));
    std::unique_ptr<Label> l(factory->newInstanceOf<Label>());
    QVERIFY(l);
}

QTEST_MAIN(TestClassFactory)
#include "tst_classfactory.moc"
