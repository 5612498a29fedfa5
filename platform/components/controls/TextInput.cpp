/*
 * Wraps a QLineEdit so that it acts as a styled component: the property table and setters forward
 * to the line edit, and its signals come back as component events. Measuring and layout both push
 * the current styles into the line edit first, then reckon with its font and the padding. The line
 * edit itself is transparent and frameless; the frame behind it comes from the skin, or from
 * paintEvent when there is no skin, and both use paintTextFieldFrame. Key presses pass through
 * eventFilter before the line edit sees them, which is where masked text is kept from copy and
 * cut.
 */
#include "platform/components/controls/TextInput.h"

#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/PropertyHelpers.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

namespace platform {

// ---- TextInput ----

const Class& TextInput::staticClass()
{
    // The base exists here only as a link in the class chain, so it gets no factory, unlike the
    // class below.
    static const Class base(QStringLiteral("spark.components.supportClasses.SkinnableTextBase"),
                            &SkinnableComponent::staticClass());
    static const Class c(QStringLiteral("spark.components.TextInput"), &base, [] { return std::make_unique<TextInput>(); });
    return c;
}

const PropertyTable& TextInput::staticProperties()
{
    using T = TextInput;
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        Property text = propertyOf<T>("text", PropType::String, [](const T& o) { return o.text(); },
                                      [](T& o, const Value& v) { o.setText(v.isNullish() ? QString() : v.toString()); },
                                      true, QStringList{QStringLiteral("change"), QStringLiteral("textChanged")});
        t.add(text);
        t.add(propertyOf<T>("prompt", PropType::String, [](const T& o) { return o.prompt(); },
                            [](T& o, const Value& v) { o.setPrompt(v.isNullish() ? QString() : v.toString()); }));
        t.add(propertyOf<T>("displayAsPassword", PropType::Boolean, [](const T& o) { return o.displayAsPassword(); },
                            [](T& o, const Value& v) { o.setDisplayAsPassword(v.toBoolean()); }));
        t.add(propertyOf<T>("editable", PropType::Boolean, [](const T& o) { return o.editable(); },
                            [](T& o, const Value& v) { o.setEditable(v.toBoolean()); }));
        t.add(propertyOf<T>("maxChars", PropType::Int, [](const T& o) { return o.maxChars(); },
                            [](T& o, const Value& v) { o.setMaxChars(v.toInt32()); }));
        // Null has to stay distinct from an empty string here, because setRestrict takes a null
        // string as no restriction. The other string properties turn null into an empty string
        // instead.
        t.add(propertyOf<T>("restrict", PropType::String, [](const T& o) { return o.restrict(); },
                            [](T& o, const Value& v) { o.setRestrict(v.toStringOrNull()); }));
        return t;
    }();
    return table;
}

TextInput::TextInput(QWidget* parent) : SkinnableComponent(parent), m_edit(new QLineEdit(this))
{
    m_edit->setFrame(false);
    m_edit->setAttribute(Qt::WA_MacShowFocusRect, false);
    QPalette pal = m_edit->palette();
    // With a transparent base, the frame painted behind the line edit shows through it.
    pal.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(pal);
    m_edit->setAutoFillBackground(false);
    // Focus given to this component lands in the line edit, so that is the widget whose key events
    // have to be filtered.
    setFocusProxy(m_edit);
    setFocusPolicy(Qt::StrongFocus);   // a press on the padding focuses the field too
    m_edit->installEventFilter(this);
    // QLineEdit emits textChanged for edits and for setText alike, but textEdited only for edits
    // by the user. Hence setText sends "textChanged" without "change".
    QObject::connect(m_edit, &QLineEdit::textChanged, this, [this] {
        FlexEvent e(QStringLiteral("textChanged"));
        dispatchEvent(e);
    });
    QObject::connect(m_edit, &QLineEdit::textEdited, this, [this] {
        Event e(Event::CHANGE);
        dispatchEvent(e);
    });
}

QString TextInput::text() const { return m_edit->text(); }

void TextInput::setText(const QString& text)
{
    // Setting the same text again must not reach QLineEdit::setText, which would move the cursor
    // and drop the selection and undo history.
    if (m_edit->text() == text)
        return;
    m_edit->setText(text);
    invalidateDisplayList();
}

QString TextInput::prompt() const { return m_edit->placeholderText(); }

void TextInput::setPrompt(const QString& prompt) { m_edit->setPlaceholderText(prompt); }

void TextInput::setDisplayAsPassword(bool on)
{
    m_password = on;
    m_edit->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
    // No copy, no drag, no context menu, no prediction: the text stays in the field.
    m_edit->setDragEnabled(false);
    m_edit->setContextMenuPolicy(on ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    Qt::InputMethodHints hints = m_edit->inputMethodHints();
    // Switching the mask off removes just these four hints; others set on the line edit survive.
    const Qt::InputMethodHints secret = Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText
        | Qt::ImhNoAutoUppercase;
    m_edit->setInputMethodHints(on ? hints | secret : hints & ~secret);
}

void TextInput::setEditable(bool on)
{
    m_editable = on;
    m_edit->setReadOnly(!on);
}

void TextInput::setMaxChars(int n)
{
    m_maxChars = n;
    // Zero or a negative count means no limit of our own, which puts back QLineEdit's default of
    // 32767. A lower limit also cuts text that is already longer.
    m_edit->setMaxLength(n > 0 ? n : 32767);
}

// Turns the character set into a validator that checks the whole text, with "*" so that an empty
// field stays acceptable. "0-9." becomes "[0-9.]*" and "^a-z" becomes "[^a-z]*".
void TextInput::setRestrict(const QString& chars)
{
    m_restrict = chars;
    if (chars.isNull()) {
        m_edit->setValidator(nullptr);
        return;
    }
    // The character set as a regular-expression class; "^" inverts it.
    QString set = chars;
    bool negate = set.startsWith(QLatin1Char('^'));
    if (negate)
        set.remove(0, 1);
    QString cls;
    for (int i = 0; i < set.size(); ++i) {
        QChar ch = set[i];
        // A backslash takes the next character with it, so "\-" stays an escaped hyphen and is not
        // read as a range.
        if (ch == QLatin1Char('\\') && i + 1 < set.size()) {
            // The increment skips the character just consumed, so the loop does not handle it
            // twice.
            cls += QLatin1Char('\\') + set[++i];
        } else if (ch == QLatin1Char('-') && i > 0 && i + 1 < set.size()) {
            // A hyphen between two characters is a range and stays bare. At either end it is
            // literal and is escaped below: "a-" gives "[a\-]*".
            cls += ch;
        } else if (QStringLiteral("[]\\^-").contains(ch)) {
            cls += QLatin1Char('\\') + ch;
        } else {
            cls += ch;
        }
    }
    QRegularExpression re(QStringLiteral("[%1%2]*").arg(negate ? QStringLiteral("^") : QString(), cls));
    // setValidator does not take ownership, so the line edit is made the parent to free the
    // validator with it.
    auto* v = new QRegularExpressionValidator(re, m_edit);
    m_edit->setValidator(v);
}

bool TextInput::eventFilter(QObject* watched, QEvent* e)
{
    // Masked text is neither copied nor cut (Qt would delete it without copying).
    if (watched == m_edit && m_password && (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride)) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (ke->matches(QKeySequence::Copy) || ke->matches(QKeySequence::Cut)) {
            e->accept();
            // Accepting the ShortcutOverride keeps an application shortcut from taking the key, so
            // it returns as a KeyPress. That one is swallowed by returning true, before the line
            // edit can act on it.
            return e->type() == QEvent::KeyPress;
        }
    }
    return SkinnableComponent::eventFilter(watched, e);
}

double TextInput::padding(const char* name, double fallback) const
{
    double v = getStyleNumber(QString::fromLatin1(name));
    return std::isnan(v) ? fallback : v;
}

// Has to run before anything reads m_edit's font, as measure does, or the numbers come from the
// former style.
void TextInput::applyTextStyles()
{
    QFont f = font();
    Value family = getStyle(QStringLiteral("fontFamily"));
    if (family.isString() && !family.toString().isEmpty())
        f.setFamily(family.toString());
    double size = getStyleNumber(QStringLiteral("fontSize"));
    // An unset, zero or negative size becomes 12 pixels; fractions are rounded, so 13.6 gives 14.
    f.setPixelSize(std::isnan(size) || size <= 0 ? 12 : int(std::lround(size)));
    f.setBold(getStyle(QStringLiteral("fontWeight")).toString() == QLatin1String("bold"));
    m_edit->setFont(f);
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Text, QColor::fromRgb(QRgb(getStyleColor(QStringLiteral("color")))));
    pal.setColor(QPalette::Base, Qt::transparent);
    m_edit->setPalette(pal);
}

void TextInput::styleChanged(const QString& name)
{
    SkinnableComponent::styleChanged(name);
    invalidateParentSizeAndDisplayList();
}

void TextInput::measure()
{
    applyTextStyles();
    QFontMetricsF fm(m_edit->font());
    const double px = padding("paddingLeft", 6) + padding("paddingRight", 6);
    const double py = padding("paddingTop", 6) + padding("paddingBottom", 6);
    // Room for about ten characters, as a field with no width of its own has.
    setMeasuredWidth(std::ceil(fm.averageCharWidth() * 10 + px));
    setMeasuredHeight(std::ceil(fm.height() + py));
    setMeasuredMinWidth(std::ceil(px + fm.averageCharWidth()));
    setMeasuredMinHeight(std::ceil(fm.height() + py));
}

void TextInput::updateDisplayList(double w, double h)
{
    SkinnableComponent::updateDisplayList(w, h);
    applyTextStyles();
    const double pl = padding("paddingLeft", 6), pr = padding("paddingRight", 6);
    const double pt = padding("paddingTop", 6), pb = padding("paddingBottom", 6);
    // Padding larger than the component leaves a size of zero, not a negative one. toAlignedRect
    // rounds outwards, so fractional padding does not shave a pixel off the text.
    m_edit->setGeometry(QRectF(pl, pt, std::max(0.0, w - pl - pr), std::max(0.0, h - pt - pb)).toAlignedRect());
    // Keeps the line edit above its sibling widgets, which could otherwise cover it.
    m_edit->raise();
}

void TextInput::paintEvent(QPaintEvent*)
{
    if (skin())
        return;
    QPainter p(this);
    paintTextFieldFrame(p, this, getWidth(), getHeight());
}

void paintTextFieldFrame(QPainter& p, const UIComponent* c, double w, double h)
{
    Value bg = c->getStyle(QStringLiteral("contentBackgroundColor"));
    Value alpha = c->getStyle(QStringLiteral("contentBackgroundAlpha"));
    QColor fill = QColor::fromRgb(QRgb(bg.isNullish() ? 0xFFFFFF : toColor(bg)));
    fill.setAlphaF(float(std::clamp(alpha.isNullish() ? 1.0 : alpha.toNumber(), 0.0, 1.0)));
    p.fillRect(QRectF(0, 0, w, h), fill);
    Value border = c->getStyle(QStringLiteral("borderColor"));
    p.setPen(QPen(QColor::fromRgb(QRgb(border.isNullish() ? 0x696969 : toColor(border))), 1));
    // The half-pixel inset centres the one-pixel pen on whole pixels and keeps the border inside:
    // a width of 100 draws from 0.5 to 99.5.
    p.drawRect(QRectF(0.5, 0.5, std::max(0.0, w - 1), std::max(0.0, h - 1)));
}

// ---- TextInputSkin ----

const Class& TextInputSkin::staticClass()
{
    static const Class c(QStringLiteral("spark.skins.mobile.TextInputSkin"), &MobileSkin::staticClass(),
                         [] { return std::make_unique<TextInputSkin>(); });
    return c;
}

const PropertyTable& TextInputSkin::staticProperties() { return MobileSkin::staticProperties(); }

// The styles are read from the skin itself here, not from the field it belongs to.
void TextInputSkin::drawBackground(QPainter& p, double w, double h) { paintTextFieldFrame(p, this, w, h); }

} // namespace platform
