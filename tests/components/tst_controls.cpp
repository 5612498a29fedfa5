/*
 * Exercises the visible controls by building small component trees, running layout and then
 * reading back geometry, text, events or rendered pixels. Most trees hang under a Group on the
 * stack: properties and styles are set first, initialize() follows, and settle() forces the layout
 * before anything is measured. Tests that send keys or depend on focus also show the window and
 * wait for it, since focus and keyboard input need a live one. Table-driven tests take their rows
 * from the function of the same name ending in _data. Pictures come from one two-coloured
 * generator, so a few sampled pixels tell which part was drawn and where.
 */
#include "platform/components/controls/Button.h"
#include "platform/components/containers/SkinnableContainer.h"
#include "platform/components/controls/Image.h"
#include "platform/components/controls/Label.h"
#include "platform/components/controls/RadioButton.h"
#include "platform/components/controls/TextInput.h"
#include "platform/components/controls/ToggleButton.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/LayoutManager.h"
#include "platform/components/layout/GroupBase.h"
#include "platform/components/Registry.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform;

namespace {
// Runs the pending layout work at once instead of waiting for the event loop. Sizes and positions
// read before this call can still be the old ones.
void settle() { LayoutManager::instance()->validateNow(); }

QImage halves(QSize size)
{
    // Left half red, right half blue.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, size.width() / 2, size.height(), QColor(255, 0, 0));
    // The blue half takes what is left after the integer division, so no column stays unpainted: a
    // width of 5 gives 2 red and 3 blue columns.
    p.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), QColor(0, 0, 255));
    return img;
}

// A picture known by its class: the class object carries a factory, so code that holds only the
// class can create the picture itself.
class TestPicture : public BitmapAsset {
public:
    TestPicture() : BitmapAsset(halves(QSize(40, 20))) {}
    static const Class& staticClass()
    {
        // Built on the first call and kept for the whole run, so each caller gets the same class
        // object and its address can serve as a value.
        static const Class c(QStringLiteral("TestPicture"), &BitmapAsset::staticClass(), [] { return std::make_unique<TestPicture>(); });
        return c;
    }
};
} // namespace

class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once before the first test, so the component classes are registered for
    // all of them.
    void initTestCase() { platform::registerComponentClasses(); }
    void labelTruncation_data();
    void labelTruncation();
    void labelWrapsAtTheWidthItIsGiven();
    void labelAtItsMeasuredWidthKeepsOneLine();
    void labelStyles();
    void passwordIsNeverShown();
    void changeFromTyping();
    void promptAndRestrict();
    void buttonClickFromTheMouse();
    void buttonNoClickWhenReleasedOutsideOrDisabled();
    void buttonClickFromTheKeyboard();
    void buttonFaceIsTheChromeColour();
    void buttonFocusRingOnlyAfterTheKeyboard();
    void focusLeftByAGoneScreen_data();
    void focusLeftByAGoneScreen();
    void containerPaintsItsBackground_data();
    void containerPaintsItsBackground();
    void imageGeometry_data();
    void imageGeometry();
    void imageZoomShowsTheCentre();
    void imageFromPackageFile();
    void imageFromPictureClass();
    void pictureFromFile_data();
    void pictureFromFile();
};

void TestControls::labelTruncation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<int>("lines");

    const QString longText = QStringLiteral("Temperatura esterna media del mese di ottobre");
    QTest::newRow("fits on one line") << QStringLiteral("Comune") << 400 << 1 << 100 << false << 1;
    QTest::newRow("one line cut short") << longText << 90 << 1 << 100 << true << 1;
    QTest::newRow("two lines cut short") << longText << 90 << 2 << 100 << true << 2;
    // The 5 is a marker, not an exact count: labelTruncation() reads it as "unlimited" and asks
    // for three lines or more, since the real number depends on the font.
    QTest::newRow("no limit wraps") << longText << 90 << 0 << 400 << false << 5;
    // The text is narrow enough, yet its second line exceeds the limit of one, so a line break
    // alone is enough to truncate.
    QTest::newRow("line break beyond the limit") << QStringLiteral("uno\ndue") << 400 << 1 << 100 << true << 1;
    // With -1 the height sets the limit: 30 pixels are expected to hold just one line at font size
    // 14.
    QTest::newRow("as many as fit the height") << longText << 90 << -1 << 30 << true << 1;
}

void TestControls::labelTruncation()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(int, maxLines);
    QFETCH(int, height);
    QFETCH(bool, truncated);
    QFETCH(int, lines);
    Group root;
    auto* label = new Label(text);
    label->setStyle(QStringLiteral("fontSize"), 14);
    label->setWidth(width);
    label->setHeight(height);
    label->setMaxDisplayedLines(maxLines);
    root.addElement(label);
    root.initialize();
    settle();
    QCOMPARE(label->isTruncated(), truncated);
    const QStringList shown = label->displayedText().split(QLatin1Char('\n'));
    if (lines != 5)   // the unlimited case: as many lines as the words need
        QCOMPARE(shown.size(), lines);
    else
        QVERIFY(shown.size() >= 3);
    // The indicator has to close the last shown line exactly when text was cut, so an untruncated
    // label must not end with it.
    QCOMPARE(shown.last().endsWith(Label::TRUNCATION_INDICATOR), truncated);
    QFontMetricsF fm(label->textFont());
    // Each line is measured in the label's own font; the half pixel allows for fractional text
    // widths.
    for (const QString& line : shown)
        QVERIFY2(fm.horizontalAdvance(line) <= width + 0.5, qPrintable(line));
    // Without truncation no word may be lost: joining the lines with spaces gives the text back,
    // and simplified() evens out the blanks left at the breaks.
    if (!truncated)
        QCOMPARE(shown.join(QLatin1Char(' ')).simplified(), text.simplified().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // The inner widget gets the text already broken and cut, so it has no wrapping of its own to
    // decide.
    QCOMPARE(label->textWidget()->text(), label->displayedText());
}

void TestControls::labelWrapsAtTheWidthItIsGiven()
{
    VGroup root;
    root.setWidth(100);
    auto* label = new Label(QStringLiteral("Seleziona un progetto salvato oppure crea un nuovo progetto"));
    label->setPercentWidth(100);
    auto* below = new Spacer;
    below->setHeight(5);
    root.addElement(label);
    root.addElement(below);
    root.initialize();
    // The label's height follows from the width it is given, so layout runs a second time before
    // heights and positions are read.
    settle();
    settle();
    const double line = std::ceil(QFontMetricsF(label->textFont()).lineSpacing());
    QCOMPARE(label->getWidth(), 100.0);
    // Three lines is a lower bound, as the exact number of breaks depends on the font installed.
    QVERIFY(label->getHeight() >= 3 * line);
    // The spacer moves down with the wrapped text. The group leaves a gap of 6 though none is set
    // here, so a label 48 high puts the spacer at 54.
    QCOMPARE(below->getY(), label->getHeight() + 6);
}

void TestControls::labelAtItsMeasuredWidthKeepsOneLine()
{
    // A large bold heading in a box that takes its content's size shows all its words.
    SkinnableContainer box;
    auto* group = new VGroup;
    group->setStyle(QStringLiteral("right"), 30);
    auto* heading = new Label(QStringLiteral("Login utente di TOLV"));
    heading->setStyle(QStringLiteral("fontSize"), 30);
    heading->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    group->addElement(heading);
    box.setMxmlContent({group});
    box.initialize();
    settle();
    settle();
    // The width given must not be less than the width measured; losing even a fraction of a pixel
    // could push the last word onto a new line or cut it.
    QCOMPARE(heading->getWidth(), heading->measuredWidth());
    QCOMPARE(heading->displayedText(), QStringLiteral("Login utente di TOLV"));
}

void TestControls::labelStyles()
{
    Group root;
    root.setStyle(QStringLiteral("color"), 0xFFFFFF);   // inherited by the label
    auto* label = new Label(QStringLiteral("Login utente di TOLV"));
    label->setStyle(QStringLiteral("fontSize"), 30);
    label->setStyle(QStringLiteral("fontWeight"), QStringLiteral("bold"));
    label->setStyle(QStringLiteral("paddingLeft"), 3);
    label->setStyle(QStringLiteral("paddingTop"), 7);
    label->setStyle(QStringLiteral("textAlign"), QStringLiteral("center"));
    root.addElement(label);
    root.initialize();
    settle();
    // The checks read the inner text widget, because that is where the styles have to arrive to be
    // seen.
    QFont f = label->textWidget()->font();
    QCOMPARE(f.pixelSize(), 30);
    QVERIFY(f.bold());
    QCOMPARE(label->textWidget()->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    // The padding moves the text widget inside the label: 3 from the left and 7 from the top.
    QCOMPARE(label->textWidget()->geometry().topLeft(), QPoint(3, 7));
    // alignment() is a set of flags that may hold a vertical one too, so only the horizontal bit
    // is tested.
    QVERIFY(label->textWidget()->alignment() & Qt::AlignHCenter);
}

void TestControls::passwordIsNeverShown()
{
    Group root;
    auto* field = new TextInput;
    field->setDisplayAsPassword(true);
    root.addElement(field);
    root.initialize();
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    settle();
    const QString secret = QStringLiteral("segreto");
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), secret);
    // text() keeps giving the real characters to the program; masking affects only what is
    // displayed.
    QCOMPARE(field->text(), secret);
    QCOMPARE(field->lineEdit()->echoMode(), QLineEdit::Password);
    QVERIFY(!field->lineEdit()->displayText().contains(secret));
    // The mask has one character for each typed one, seven here.
    QCOMPARE(field->lineEdit()->displayText().size(), secret.size());
    // Accessibility sees the mask only.
    if (QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(field->lineEdit())) {
        QVERIFY(!acc->text(QAccessible::Value).contains(secret));
        QVERIFY(!acc->text(QAccessible::Name).contains(secret));
    }
    // Nothing goes out through the clipboard.
    QClipboard* cb = QGuiApplication::clipboard();
    // A known word goes in first, so whatever the clipboard held before the test cannot decide the
    // check below.
    cb->setText(QStringLiteral("prima"));
    field->lineEdit()->selectAll();
    field->lineEdit()->copy();
    // The shortcuts are tried besides the direct copy() call, as they reach the field through its
    // key handling.
    QTest::keySequence(field->lineEdit(), QKeySequence::Copy);
    QTest::keySequence(field->lineEdit(), QKeySequence::Cut);
    QVERIFY(!cb->text().contains(secret));
    // Cutting masked text is refused, not half done: the text stays.
    QCOMPARE(field->text(), secret);
    // This hint asks input methods not to store what is typed, for instance in a word dictionary.
    QVERIFY(field->lineEdit()->inputMethodHints() & Qt::ImhSensitiveData);
    // Masking can be turned off again.
    field->setDisplayAsPassword(false);
    QCOMPARE(field->lineEdit()->displayText(), secret);
}

void TestControls::changeFromTyping()
{
    Group root;
    auto* field = new TextInput;
    root.addElement(field);
    root.initialize();
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    int changes = 0, textChanges = 0;
    QString seenInHandler;
    // The handler reads the text while the event is being dispatched, so the field must be updated
    // before it announces the change. The last of the four events therefore sees the whole word.
    Listener a = field->on(Event::CHANGE, [&](Event& e) {
        ++changes;
        // The cast is valid because the listener sits on the field itself, which makes the target
        // a TextInput.
        seenInHandler = static_cast<TextInput*>(e.target()->qobject())->text();
    });
    Listener b = field->on(QStringLiteral("textChanged"), [&](Event&) { ++textChanges; });
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Roma"));
    QCOMPARE(changes, 4);
    QCOMPARE(textChanges, 4);
    QCOMPARE(seenInHandler, QStringLiteral("Roma"));
    QTest::keyClick(field->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(changes, 5);
    QCOMPARE(field->text(), QStringLiteral("Rom"));
    // A change made by code is not a user edit.
    field->setText(QStringLiteral("Milano"));
    QCOMPARE(changes, 5);
    // textChanged counts edits of both kinds: 4 typed letters, 1 backspace and 1 setText() make 6,
    // while change stays at 5.
    QCOMPARE(textChanges, 6);
    QCOMPARE(field->get(QStringLiteral("text")).toString(), QStringLiteral("Milano"));
}

void TestControls::promptAndRestrict()
{
    TextInput field;
    field.setPrompt(QStringLiteral("Nome"));
    QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("Nome"));
    field.setRestrict(QStringLiteral("0-9."));
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    field.lineEdit()->setFocus();
    // The filter works per character: "a" and "b" are dropped and the keys after them still count,
    // which leaves "12.5".
    QTest::keyClicks(field.lineEdit(), QStringLiteral("1a2.b5"));
    QCOMPARE(field.text(), QStringLiteral("12.5"));
    // A field that is not editable ignores even a character its filter allows.
    field.setEditable(false);
    QTest::keyClicks(field.lineEdit(), QStringLiteral("9"));
    QCOMPARE(field.text(), QStringLiteral("12.5"));
}

void TestControls::buttonClickFromTheMouse()
{
    Group root;
    root.setWidth(300);
    root.setHeight(200);
    auto* button = new Button(QStringLiteral("LOGIN"));
    button->setStyle(QStringLiteral("left"), 20);
    button->setStyle(QStringLiteral("top"), 30);
    root.addElement(button);
    root.initialize();
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    settle();
    QVERIFY(button->getWidth() > 0);
    int clicks = 0;
    Object* target = nullptr;
    // The listener is on the root, not on the button: the click has to bubble up and still name
    // the button as its target.
    Listener l = root.on(MouseEvent::CLICK, [&](Event& e) {
        ++clicks;
        target = e.target();
    });
    // Without a position the click goes to the middle of the button, so the button must have its
    // size by now.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
    QCOMPARE(target, static_cast<Object*>(button));
}

void TestControls::buttonNoClickWhenReleasedOutsideOrDisabled()
{
    Group root;
    auto* button = new Button(QStringLiteral("NUOVO PROGETTO"));
    root.addElement(button);
    root.initialize();
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    settle();
    int clicks = 0;
    Listener l = button->on(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    // Press and release are sent separately so that the pressed state can be seen in between. The
    // release lands 20 pixels beyond the right edge, which cancels the click.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(int(button->getWidth()) + 20, 5));
    QCOMPARE(clicks, 0);
    // A cancelled press must still clear the pressed state, or the button would stay drawn as held
    // down.
    QVERIFY(!button->isDown());
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 0);
    // Enabling again must not deliver the click made while disabled: the count goes from 0 to 1,
    // not to 2.
    button->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TestControls::buttonClickFromTheKeyboard()
{
    Group root;
    auto* button = new Button(QStringLiteral("Logout"));
    root.addElement(button);
    root.initialize();
    root.show();
    QVERIFY(QTest::qWaitForWindowExposed(&root));
    int clicks = 0;
    Listener l = button->on(MouseEvent::CLICK, [&](Event&) { ++clicks; });
    // Key handling depends on focus, so the button gets it before the keys are sent. Space and
    // Return each give one click.
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(clicks, 2);
}

void TestControls::buttonFaceIsTheChromeColour()
{
    Group root;
    // The label is a single dot so that the sampled pixels, well away from the middle of the
    // button, show the face and not text.
    auto* button = new Button(QStringLiteral("."));
    button->setWidth(120);
    button->setHeight(40);
    button->setStyle(QStringLiteral("chromeColor"), 0xDDDDDD);
    button->setStyle(QStringLiteral("color"), 0x0F0F0F);
    root.addElement(button);
    root.initialize();
    settle();
    const QImage img = button->grab().toImage();
    QCOMPARE(img.pixelColor(10, 20), QColor(0xDD, 0xDD, 0xDD));
    QCOMPARE(img.pixelColor(110, 8), QColor(0xDD, 0xDD, 0xDD));
}

void TestControls::buttonFocusRingOnlyAfterTheKeyboard()
{
    QWidget window;
    window.resize(300, 100);
    // The root is declared after its parent window and so is destroyed first. In the other order
    // the window would delete a child that lives on the stack.
    Group root(&window);
    auto* first = new Button(QStringLiteral("A"));
    auto* second = new Button(QStringLiteral("B"));
    for (Button* b : {first, second}) {
        b->setWidth(120);
        b->setHeight(40);
        b->setStyle(QStringLiteral("chromeColor"), 0xDDDDDD);
        b->setStyle(QStringLiteral("focusColor"), 0xE00023);
    }
    // The first button is 120 wide, so this leaves 20 pixels between the two.
    second->setX(140);
    root.addElement(first);
    root.addElement(second);
    root.initialize();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    settle();
    // Looks at one pixel near the left edge at half height, a place the ring covers when it is
    // drawn.
    auto ringShown = [](Button* b) {
        const QImage img = b->grab().toImage();
        return img.pixelColor(1, 20) == QColor(0xE0, 0x00, 0x23);
    };
    // Focus handed out by the program, or taken by a press, shows no ring.
    first->setFocus(Qt::OtherFocusReason);
    QVERIFY(first->hasFocus());
    QVERIFY(!ringShown(first));
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    settle();
    QVERIFY(!ringShown(second));
    // Moving with the keyboard shows where the focus is.
    QTest::keyClick(&window, Qt::Key_Backtab);
    QVERIFY(first->hasFocus());
    QVERIFY(ringShown(first));
}

void TestControls::focusLeftByAGoneScreen_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byKeyboard");   // how the user reached the control on the screen that goes
    QTest::addColumn<bool>("ring");
    // Three kinds of control, each reached in two ways, give six rows. The ring column follows
    // byKeyboard in each of them.
    for (const char* c : {"Button", "ToggleButton", "RadioButton"}) {
        QTest::addRow("%s, mouse", c) << QString::fromLatin1(c) << false << false;
        QTest::addRow("%s, keyboard", c) << QString::fromLatin1(c) << true << true;
    }
}

void TestControls::focusLeftByAGoneScreen()
{
    QFETCH(QString, control);
    QFETCH(bool, byKeyboard);
    QFETCH(bool, ring);
    const QColor focusColor(0xE0, 0x00, 0x23);
    auto make = [&](const QString& label) -> UIComponent* {
        UIComponent* c;
        if (control == QLatin1String("Button")) {
            c = new Button(label);
        } else {
            // The cast gives both branches of the conditional a common type, as pointers to two
            // unrelated subclasses would not compile.
            auto* t = control == QLatin1String("ToggleButton") ? static_cast<ToggleButtonBase*>(new ToggleButton)
                                                               : new RadioButton;
            t->setLabel(label);
            c = t;
        }
        c->setWidth(120);
        c->setHeight(40);
        c->setStyle(QStringLiteral("chromeColor"), 0xDDDDDD);
        c->setStyle(QStringLiteral("focusColor"), 0xE00023);
        return c;
    };
    // Counts ring-coloured pixels over the whole picture instead of probing one spot, so it does
    // not matter where a control draws its ring. Ten pixels are enough to count as shown.
    auto ringShown = [&](UIComponent* c) {
        const QImage img = c->grab().toImage();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixelColor(x, y) == focusColor;
        return n >= 10;
    };
    QWidget window;
    window.resize(400, 200);
    Group root(&window);
    // The screen that holds the focus first, and the one that stays.
    auto* gone = new HGroup;
    auto* leaving = new Button(QStringLiteral("via"));
    gone->addElement(leaving);
    auto* staying = new HGroup;
    staying->setY(100);
    UIComponent* heir = make(QStringLiteral("B"));
    UIComponent* next = make(QStringLiteral("C"));
    staying->addElement(heir);
    staying->addElement(next);
    root.addElement(gone);
    root.addElement(staying);
    root.initialize();
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    settle();
    if (byKeyboard) {
        // Focus is first placed on the heir by the program, then one Backtab carries it to the
        // leaving button, so that it arrives there by keyboard.
        heir->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&window, Qt::Key_Backtab);
    } else
        QTest::mouseClick(leaving, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QVERIFY(leaving->hasFocus());
    // The screen goes; Qt hands its focus on to what follows.
    gone->setVisible(false);
    QVERIFY(heir->hasFocus());
    // The heir gets focus without any key or press of its own, so the way the user reached the
    // button that left decides whether a ring appears.
    QCOMPARE(ringShown(heir), ring);
    // The keyboard shows where the focus is.
    QTest::keyClick(&window, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QVERIFY(ringShown(next));
}

void TestControls::containerPaintsItsBackground_data()
{
    QTest::addColumn<double>("alpha");
    QTest::addColumn<bool>("painted");
    QTest::newRow("opaque") << 1.0 << true;
    QTest::newRow("transparent") << 0.0 << false;
}

void TestControls::containerPaintsItsBackground()
{
    QFETCH(double, alpha);
    QFETCH(bool, painted);
    Group root;
    root.setWidth(200);
    root.setHeight(100);
    auto* box = new SkinnableContainer;
    // Zero means no offset from the middle. With content 60 by 40 in a root 100 high, the top edge
    // comes to (100 - 40) / 2 = 30.
    box->setStyle(QStringLiteral("verticalCenter"), 0);
    box->setStyle(QStringLiteral("backgroundColor"), 0xE00023);
    box->setStyle(QStringLiteral("backgroundAlpha"), alpha);
    box->setLayout(VerticalLayout::make());
    auto* inner = new Spacer;
    inner->setWidth(60);
    inner->setHeight(40);
    box->addElement(inner);
    root.addElement(box);
    root.initialize();
    settle();
    // Sized by its content, at the left edge, centred vertically.
    QCOMPARE(box->layoutBounds(), QRectF(0, 30, 60, 40));
    // The image has an alpha channel and starts out clear, so a pixel the box leaves alone can be
    // told from a painted one.
    QImage img(box->size(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    // Passing DrawChildren alone leaves out Qt's own window background, which would otherwise fill
    // the image and hide whether the box painted anything.
    box->render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    if (painted)
        QCOMPARE(img.pixelColor(30, 20), QColor(0xE0, 0x00, 0x23));
    else
        QCOMPARE(qAlpha(img.pixel(30, 20)), 0);
}

void TestControls::imageGeometry_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QRectF>("drawn");
    QTest::addColumn<QRectF>("shownPart");

    // Zoom takes the larger of the two factors: max(100/200, 100/100) = 1. The picture stays 200
    // wide, starts at (100 - 200) / 2 = -50, and source columns 50 to 150 are seen.
    QTest::newRow("zoom wide") << QSize(200, 100) << QSize(100, 100) << "zoom" << QRectF(-50, 0, 200, 100)
                               << QRectF(50, 0, 100, 100);
    QTest::newRow("zoom tall") << QSize(100, 200) << QSize(100, 100) << "zoom" << QRectF(0, -50, 100, 200)
                               << QRectF(0, 50, 100, 100);
    // max(200/40, 200/20) = 10 gives 400 by 200, starting at -100. Divided by 10 again, the box
    // shows a 20 by 20 part of the source from column 10.
    QTest::newRow("zoom enlarges") << QSize(40, 20) << QSize(200, 200) << "zoom" << QRectF(-100, 0, 400, 200)
                                   << QRectF(10, 0, 20, 20);
    // Letterbox takes the smaller factor, 0.5, so the whole picture fits as 100 by 50 with 25
    // pixels free above and below.
    QTest::newRow("letterbox wide") << QSize(200, 100) << QSize(100, 100) << "letterbox" << QRectF(0, 25, 100, 50)
                                    << QRectF(0, 0, 200, 100);
    // Stretch scales each axis on its own, here 0.5 across and 1 down, so nothing is cut and no
    // border remains.
    QTest::newRow("stretch") << QSize(200, 100) << QSize(100, 100) << "stretch" << QRectF(0, 0, 100, 100)
                             << QRectF(0, 0, 200, 100);
}

void TestControls::imageGeometry()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QString, mode);
    QFETCH(QRectF, drawn);
    QFETCH(QRectF, shownPart);
    // No layout pass runs here: both rectangles have to follow from the picture, the mode and the
    // explicit size alone.
    Image image;
    image.setSourceImage(halves(picture));
    image.setScaleMode(mode);
    image.setWidth(box.width());
    image.setHeight(box.height());
    QCOMPARE(image.drawRect(), drawn);
    QCOMPARE(image.visibleSourceRect(), shownPart);
}

void TestControls::imageZoomShowsTheCentre()
{
    Group root;
    auto* image = new Image;
    image->setSourceImage(halves(QSize(200, 100)));
    image->set(QStringLiteral("scaleMode"), QStringLiteral("zoom"));
    image->setWidth(100);
    image->setHeight(100);
    root.addElement(image);
    root.initialize();
    settle();
    const QImage shot = image->grab().toImage();
    // The pixel positions below are widget coordinates only if the grab has one pixel per unit,
    // which this size check confirms.
    QCOMPARE(shot.size(), QSize(100, 100));
    // The middle of the picture: red up to its centre, then blue; the outer quarters are cut.
    QCOMPARE(shot.pixelColor(5, 50), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(45, 5), QColor(255, 0, 0));
    QCOMPARE(shot.pixelColor(55, 95), QColor(0, 0, 255));
    QCOMPARE(shot.pixelColor(95, 50), QColor(0, 0, 255));
}

void TestControls::imageFromPackageFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QDir(dir.path()).mkpath(QStringLiteral("assets"));
    // The content is PNG although the name ends in .jpg, so loading has to go by the data. The
    // blank in the name must survive path handling too.
    QVERIFY(halves(QSize(30, 10)).save(dir.filePath(QStringLiteral("assets/regioni climatiche.jpg")), "PNG"));
    // This file exists and can be read, so when loading it fails later, its place outside the
    // package folder is the reason.
    QVERIFY(halves(QSize(30, 10)).save(dir.filePath(QStringLiteral("fuori.png")), "PNG"));
    // The root points to the temporary folder by way of "assets/..", so it has to be resolved
    // before paths are compared with it.
    Image::setPackageRoot(dir.filePath(QStringLiteral("assets")) + QStringLiteral("/.."));

    Group root;
    auto* image = new Image;
    root.addElement(image);
    int complete = 0, failed = 0;
    // Both listeners are attached before the source is set, so that no early event is missed.
    Listener a = image->on(QStringLiteral("complete"), [&](Event&) { ++complete; });
    Listener b = image->on(QStringLiteral("ioError"), [&](Event&) { ++failed; });
    image->setSource(QStringLiteral("assets/regioni climatiche.jpg"));
    root.initialize();
    settle();
    settle();
    QCOMPARE(complete, 1);
    QCOMPARE(image->measuredWidth(), 30.0);
    QCOMPARE(image->getHeight(), 10.0);

    image->setSource(QStringLiteral("assets/manca.png"));
    settle();
    QCOMPARE(failed, 1);
    // After a failed load the earlier picture is gone; the image does not keep showing it.
    QVERIFY(image->bitmap().isNull());
    // A relative path does not leave the package folder.
    Image::setPackageRoot(dir.filePath(QStringLiteral("assets")));
    image->setSource(QStringLiteral("../fuori.png"));
    settle();
    QCOMPARE(failed, 2);
    QVERIFY(Image::resolvePackagePath(QStringLiteral("../fuori.png")).isEmpty());
    // The package root is shared by all images, so it is reset here to keep later tests from
    // looking in this temporary folder.
    Image::setPackageRoot(QString());
}

void TestControls::imageFromPictureClass()
{
    Group root;
    auto* image = new Image;
    // The source is a class, not a picture: the image has to create the instance before it has
    // pixels or a size.
    image->setSource(&TestPicture::staticClass());
    root.addElement(image);
    root.initialize();
    settle();
    settle();
    QCOMPARE(image->bitmap().size(), QSize(40, 20));
    QCOMPARE(image->getWidth(), 40.0);
    // The source property still gives back the class that was set, not the instance made from it.
    QVERIFY(image->source().isClass());
}

void TestControls::pictureFromFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("saveAs");   // empty: no file at all
    QTest::addColumn<QSize>("size");
    QTest::newRow("palette picture") << "sfondo.png" << "PNG" << QSize(40, 20);
    QTest::newRow("name that tells another format") << "sfondo.jpg" << "PNG" << QSize(40, 20);
    // An invalid size goes with the missing file; pictureFromFile() turns it into an expected size
    // of 0 by 0.
    QTest::newRow("no file") << "manca.png" << "" << QSize();
}

void TestControls::pictureFromFile()
{
    QFETCH(QString, name);
    QFETCH(QString, saveAs);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // An indexed format stores palette entries instead of colours, so decoding has to look them
    // up. The picture has two colours only.
    const QImage picture = halves(QSize(40, 20)).convertToFormat(QImage::Format_Indexed8);
    if (!saveAs.isEmpty())
        QVERIFY(picture.save(path, saveAs.toLatin1()));

    // Many pictures at once, each decoding on its own: every one ends with the pixels a plain
    // read gives.
    std::vector<std::unique_ptr<BitmapAsset>> assets;
    // All eight are built before the first is asked for its pixels, so their decoding can overlap.
    for (int i = 0; i < 8; ++i)
        assets.push_back(std::make_unique<BitmapAsset>(path));
    for (const auto& asset : assets) {
        QCOMPARE(asset->size(), size.isValid() ? size : QSize(0, 0));
        // Without a file both sides are null images, so the same comparison covers that row.
        QCOMPARE(asset->image(), QImage(path));
    }

    Group root;
    auto* image = new Image;
    // The value does not own the picture; the vector does. Declared before the root, the vector
    // outlives the image that points into it.
    image->setSource(Value::unowned(assets.front().get()));
    root.addElement(image);
    root.initialize();
    settle();
    // An invalid QSize holds -1 in both directions, so it is raised to 0 before the comparison.
    QCOMPARE(image->measuredWidth(), double(size.width() > 0 ? size.width() : 0));
    QCOMPARE(image->measuredHeight(), double(size.height() > 0 ? size.height() : 0));
    QCOMPARE(image->bitmap(), QImage(path));
    if (size.isValid()) {
        // The box matches the 40 by 20 picture, so it is drawn unscaled and columns 5 and 35 lie
        // well inside the red and the blue half.
        image->setWidth(40);
        image->setHeight(20);
        settle();
        const QImage shot = image->grab().toImage();
        QCOMPARE(shot.pixelColor(5, 10), QColor(255, 0, 0));
        QCOMPARE(shot.pixelColor(35, 10), QColor(0, 0, 255));
    }
}

// Controls are widgets and need an application object that supports them, which this main creates
// before the tests run.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
