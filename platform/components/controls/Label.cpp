/*
 * Shows text through a child QLabel, but does the measuring, wrapping and truncating itself.
 * measure() finds the natural width and the height of the wrapped lines; updateDisplayList()
 * breaks the text at the width really given, cuts it to the lines that fit and hands the finished
 * lines to the QLabel. The width of the last layout is kept in m_wrapWidth, so that the next
 * measurement can count lines. Font, line height, natural width and broken lines are cached, and
 * forgetTextMetrics() must run whenever the text or a style changes.
 */
#include "platform/components/controls/Label.h"

#include "platform/components/core/PropertyHelpers.h"
#include "platform/styles/StyleManager.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace platform {

const Class& Label::staticClass()
{
    static const Class base(QStringLiteral("spark.components.supportClasses.TextBase"), &UIComponent::staticClass());
    static const Class c(QStringLiteral("spark.components.Label"), &base, [] { return std::make_unique<Label>(); });
    return c;
}

const PropertyTable& Label::staticProperties()
{
    using L = Label;
    static const PropertyTable table = [] {
        PropertyTable t(&UIComponent::staticProperties());
        t.add(propertyOf<L>("text", PropType::String, [](const L& l) { return l.text(); },
                            [](L& l, const Value& v) { l.setText(v.isNullish() ? QString() : v.toString()); }, true));
        t.add(propertyOf<L>("maxDisplayedLines", PropType::Int, [](const L& l) { return l.maxDisplayedLines(); },
                            [](L& l, const Value& v) { l.setMaxDisplayedLines(v.toInt32()); }));
        t.add(propertyOf<L>("isTruncated", PropType::Boolean, [](const L& l) { return l.isTruncated(); }));
        return t;
    }();
    return table;
}

Label::Label(QWidget* parent) : UIComponent(parent), m_label(new QLabel(this))
{
    // Markup in the text is shown as typed. The QLabel must not wrap again, as its text arrives
    // already broken into lines, and it lets the mouse through so that clicks reach the label
    // component.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(false);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

Label::Label(const QString& text, QWidget* parent) : Label(parent) { setText(text); }

void Label::setText(const QString& text)
{
    if (!assignProperty(QStringLiteral("text"), m_text, text))
        return;
    forgetTextMetrics();
    m_label->setAccessibleName(text);
    invalidateSize();
    invalidateDisplayList();
    invalidateParentSizeAndDisplayList();
}

void Label::setMaxDisplayedLines(int n)
{
    if (m_maxDisplayedLines == n)
        return;
    m_maxDisplayedLines = n;
    invalidateSize();
    invalidateDisplayList();
}

QString Label::displayedText() const { return m_label->text(); }

double Label::padding(const char* name) const
{
    double v = getStyleNumber(QString::fromLatin1(name));
    // A padding that is not set counts as 0; as NaN it would spread into every size computed from
    // it.
    return std::isnan(v) ? 0 : v;
}

void Label::forgetTextMetrics()
{
    m_font.reset();
    // NaN marks a value as not yet computed; the next getter or measure() fills it in.
    m_lineHeight = m_naturalWidth = NaN;
    m_linesValid = false;
}

QFont Label::textFont() const
{
    if (!m_font)
        m_font = styleFont();
    return *m_font;
}

double Label::lineHeight() const
{
    if (std::isnan(m_lineHeight))
        m_lineHeight = std::ceil(QFontMetricsF(textFont()).lineSpacing());
    return m_lineHeight;
}

QStringList Label::breakLines(double width) const
{
    // Room for the widest line: the lines are the text's own.
    if (!std::isnan(width) && !std::isnan(m_naturalWidth) && width >= m_naturalWidth)
        width = NaN;
    // NaN stands for "no wrapping" and never equals itself, so it needs its own test. Widths with
    // room for the widest line were turned into NaN above and thus share one cached result.
    const bool same = m_linesValid && (width == m_linesWidth || (std::isnan(width) && std::isnan(m_linesWidth)));
    if (same)
        return m_lines;
    QStringList out;
    const QFont f = textFont();
    // Line breaks in the text are kept, empty lines too: "a\n\nb" gives three lines, and an empty
    // text gives one.
    const QStringList paragraphs = m_text.split(QLatin1Char('\n'));
    const QFontMetricsF fm(f);
    for (const QString& para : paragraphs) {
        // Text laid out by its measured width must not wrap: the text layout rounds advances
        // differently from the font metrics that measured it.
        if (std::isnan(width) || para.isEmpty() || fm.horizontalAdvance(para) <= width + 0.5) {
            out << para;
            continue;
        }
        QTextLayout layout(para, f);
        QTextOption opt;
        // Breaks between words where possible, and inside a word that is wider than the line.
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(std::max(1.0, width));
            // The space at a break is dropped, or it would push centred and right-aligned lines
            // out of place.
            out << para.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    m_lines = out;
    m_linesWidth = width;
    m_linesValid = true;
    return out;
}

QStringList Label::fitLines(double width, double height, bool* truncated) const
{
    QStringList lines = breakLines(width);
    *truncated = false;
    // A positive maximum is the line limit, 0 means no limit, and a negative one lets the height
    // decide. At a line height of 16, a height of 50 gives 3 lines. The half pixel added makes
    // 47.6 count as 3 lines too, and at least one line is kept however low the label is.
    int limit = m_maxDisplayedLines;
    if (limit < 0)
        limit = std::max(1, int(std::floor((height + 0.5) / lineHeight())));
    if (limit == 0 || lines.size() <= limit)
        return lines;
    // Keep `limit` lines; the last one ends with the indicator after what still fits.
    lines = lines.mid(0, limit);
    *truncated = true;
    // The indicator is added even if the last kept line is short, because more text follows it.
    lines.last() = truncate(lines.last(), QFontMetricsF(textFont()), width);
    return lines;
}

QString Label::truncate(QString text, const QFontMetricsF& fm, double width)
{
    QString candidate = text + TRUNCATION_INDICATOR;
    // Cuts one character at a time from the end until text and indicator fit together. Trailing
    // spaces are trimmed, so "Hello " becomes "Hello" directly followed by the indicator. If
    // nothing fits, the indicator alone is returned, even when it is too wide itself.
    while (!text.isEmpty() && fm.horizontalAdvance(candidate) > width + 0.01) {
        text.chop(1);
        candidate = text.trimmed() + TRUNCATION_INDICATOR;
    }
    return candidate;
}

void Label::styleChanged(const QString& name)
{
    // The caches are dropped whatever the style's name, as the font is built from styles.
    forgetTextMetrics();
    UIComponent::styleChanged(name);
    invalidateParentSizeAndDisplayList();
    update();
}

void Label::paintEvent(QPaintEvent*)
{
    // The theme's global white is no background of a label.
    const Value color = StyleManager::instance()->getDeclaredStyle(this, QStringLiteral("backgroundColor"));
    if (color.isNullish())
        return;
    const Value alpha = getStyle(QStringLiteral("backgroundAlpha"));
    const double a = alpha.isNullish() ? 1.0 : std::clamp(alpha.toNumber(), 0.0, 1.0);
    // Written as a negation so that an alpha that is not a number also ends here; NaN passes
    // through the clamp unchanged.
    if (!(a > 0))
        return;
    QColor c = QColor::fromRgb(QRgb(effectiveColorOffset().apply(toColor(color))));
    c.setAlphaF(float(a));
    QPainter(this).fillRect(rect(), c);
}

void Label::measure()
{
    const double pl = padding("paddingLeft"), pr = padding("paddingRight");
    const double pt = padding("paddingTop"), pb = padding("paddingBottom");
    if (std::isnan(m_naturalWidth)) {
        QFontMetricsF fm(textFont());
        double natural = 0;
        for (const QString& line : m_text.split(QLatin1Char('\n')))
            natural = std::max(natural, fm.horizontalAdvance(line));
        m_naturalWidth = std::ceil(natural);
    }
    const double natural = m_naturalWidth;
    // Wrapped text is as high as its lines at the width it is given.
    double wrapAt = !std::isnan(explicitWidth()) ? explicitWidth() - pl - pr : m_wrapWidth;
    // An explicit width, less the paddings, decides the wrapping; otherwise the width of the last
    // layout does. With a natural width of 150, an explicit width of 100 and side paddings of 5,
    // the lines are counted at 90.
    int count = int(breakLines(std::isnan(wrapAt) || wrapAt >= natural ? NaN : wrapAt).size());
    if (m_maxDisplayedLines > 0)
        count = std::min(count, m_maxDisplayedLines);
    // The measured width stays the natural one even for wrapped text, so the label keeps asking
    // for the room to show its lines unbroken.
    setMeasuredWidth(natural + pl + pr);
    setMeasuredHeight(std::max(1, count) * lineHeight() + pt + pb);
    setMeasuredMinWidth(0);
    setMeasuredMinHeight(0);
}

void Label::updateDisplayList(double w, double h)
{
    const double pl = padding("paddingLeft"), pr = padding("paddingRight");
    const double pt = padding("paddingTop"), pb = padding("paddingBottom");
    const double innerW = std::max(0.0, w - pl - pr);
    const double innerH = std::max(0.0, h - pt - pb);

    // A new width can change how many lines wrapped text takes: measure again.
    if (std::isnan(explicitWidth()) && !(std::abs(innerW - m_wrapWidth) < 0.5)) {
        // The test above is negated so that a remembered width of NaN counts as changed.
        // Differences under half a pixel are ignored, which keeps rounding from starting another
        // measurement.
        m_wrapWidth = innerW;
        double before = measuredHeight();
        measure();
        double after = measuredHeight();
        // measure() ran here just to learn the new height. The old one is put back and a regular
        // size pass is requested if they differ, so that the parent gets to lay out again.
        setMeasuredHeight(before);
        if (after != before)
            invalidateSize();
    }

    bool truncated = false;
    const QStringList lines = fitLines(innerW, innerH, &truncated);
    // What isTruncated reports is therefore the state of the last layout, not of text set since.
    m_truncated = truncated;

    // Only what changed goes to the QLabel: each setter makes it lay its text out again.
    const QFont f = textFont();
    if (m_label->font() != f)
        m_label->setFont(f);
    const QColor c = QColor::fromRgb(QRgb(effectiveColorOffset().apply(getStyleColor(QStringLiteral("color")))));
    if (m_label->palette().color(QPalette::WindowText) != c) {
        QPalette pal = m_label->palette();
        pal.setColor(QPalette::WindowText, c);
        pal.setColor(QPalette::Text, c);
        m_label->setPalette(pal);
    }

    const QString align = getStyle(QStringLiteral("textAlign")).toString();
    Qt::Alignment a = align == QLatin1String("center") ? Qt::AlignHCenter
        : align == QLatin1String("right") || align == QLatin1String("end") ? Qt::AlignRight
                                                                            : Qt::AlignLeft;
    const QString valign = getStyle(QStringLiteral("verticalAlign")).toString();
    // Values other than those tested fall back to left and top.
    a |= valign == QLatin1String("middle") ? Qt::AlignVCenter
        : valign == QLatin1String("bottom") ? Qt::AlignBottom
                                            : Qt::AlignTop;
    if (m_label->alignment() != a)
        m_label->setAlignment(a);
    const QString shown = lines.join(QLatin1Char('\n'));
    if (m_label->text() != shown)
        m_label->setText(shown);
    // Rounds outwards to whole pixels so that fractions do not clip the text: from x 2.5 with a
    // width of 50.2, the QLabel covers 2 to 53.
    m_label->setGeometry(QRectF(pl, pt, innerW, innerH).toAlignedRect());
}

} // namespace platform
