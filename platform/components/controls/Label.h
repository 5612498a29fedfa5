#pragma once

#include "platform/components/core/UIComponent.h"

#include <QFont>
#include <QFontMetricsF>

#include <optional>

class QLabel;

namespace platform {

// Text on the screen; a QLabel underneath, laid out by us so what is measured is what shows.
// Lines break at "\n" and where the text is wider than the label. maxDisplayedLines: 0 shows
// every line; n > 0 shows at most n lines; -1 as many as fit the height. Text that does not
// fit the lines shown ends its last line with the ellipsis "…".
// Styles: color, fontFamily, fontSize, fontWeight, fontStyle, textAlign, verticalAlign,
// paddingTop, paddingBottom, paddingLeft, paddingRight; a backgroundColor set for the label
// (inline, by its style name or type, not the theme's global default) with backgroundAlpha
// fills the label's whole box.
class Label : public UIComponent {
    Q_OBJECT
    PLATFORM_COMPONENT
public:
    static inline const QString TRUNCATION_INDICATOR = QStringLiteral("\u2026");
    // `text` cut to what fits `width` with the indicator after it (trailing blanks dropped).
    static QString truncate(QString text, const QFontMetricsF& fm, double width);

    explicit Label(QWidget* parent = nullptr);
    explicit Label(const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString& text);
    int maxDisplayedLines() const { return m_maxDisplayedLines; }
    void setMaxDisplayedLines(int n);
    // Whether the text shown is cut short.
    bool isTruncated() const { return m_truncated; }
    // The text as it shows, lines joined by "\n".
    QString displayedText() const;
    QLabel* textWidget() const { return m_label; }

    QFont textFont() const;
    // The lines that `text` takes at `width` (NaN: no limit), before truncation.
    QStringList breakLines(double width) const;

    void styleChanged(const QString& name) override;

protected:
    void measure() override;
    void updateDisplayList(double w, double h) override;
    void paintEvent(QPaintEvent* e) override;

private:
    double padding(const char* name) const;
    double lineHeight() const;
    QStringList fitLines(double width, double height, bool* truncated) const;

    void forgetTextMetrics();

    QString m_text;
    int m_maxDisplayedLines = 0;
    // Worked out once per text and style: the font, its line height, the natural width,
    // and the lines at the width last asked for.
    mutable std::optional<QFont> m_font;
    mutable double m_lineHeight = NaN;
    mutable double m_naturalWidth = NaN;
    mutable double m_linesWidth = NaN;
    mutable bool m_linesValid = false;
    mutable QStringList m_lines;
    bool m_truncated = false;
    double m_wrapWidth = NaN;   // the width the last layout gave, for the height of wrapped text
    QLabel* m_label;
};

} // namespace platform
