/*
 * Wraps an editable QComboBox and keeps it in step with the selection held by ListBase. The list
 * flows one way: labels are copied into the box, row i standing for item i. User input comes back
 * by two paths, userPicked() for rows and userTyped() for text, and both end in commitSelection().
 * Code that writes to the box blocks its signals and sets m_syncing, so that its own updates are
 * not taken for user input. Style changes are only noted at first and applied together in
 * commitProperties().
 */
#include "platform/components/lists/ComboBox.h"

#include "platform/collections/ArrayList.h"
#include "platform/components/controls/ToggleButton.h"
#include "platform/components/core/FlexEvent.h"
#include "platform/components/core/IndexChangeEvent.h"
#include "platform/components/core/PropertyHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QWheelEvent>

namespace platform {

namespace {

// Choosers with the same colours hand the style one palette, so that the pictures the style
// caches per palette are made once and shared, not once per chooser for the rest of the run.
QPalette sharedPalette(const QPalette& p)
{
    // Equal palettes built separately carry different cache keys in Qt, while copies of one
    // palette share a key; returning the pooled copy is what makes the keys agree.
    static std::vector<QPalette> pool;
    for (const QPalette& q : pool)
        if (q == p)
            return q;
    // The limit keeps the linear search short and the memory bounded. Once 32 palettes are held, a
    // new one is returned as it came and merely goes unshared.
    if (pool.size() < 32)
        pool.push_back(p);
    return p;
}

class ChooserBox : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void initStyleOption(QStyleOptionComboBox* option) const override
    {
        QComboBox::initStyleOption(option);
        option->palette = sharedPalette(option->palette);
    }
};

} // namespace

const Class& ComboBox::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ComboBox"), &ListBase::staticClass(),
                         [] { return std::make_unique<ComboBox>(); });
    return c;
}

const PropertyTable& ComboBox::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&ListBase::staticProperties());
        t.add(propertyOf<ComboBox>(
            "prompt", PropType::String, [](const ComboBox& c) { return c.prompt(); },
            [](ComboBox& c, const Value& v) { c.setPrompt(v.toStringOrNull()); }));
        return t;
    }();
    return table;
}

ComboBox::ComboBox(QWidget* parent) : ListBase(parent), m_combo(new ChooserBox(this))
{
    m_combo->setEditable(true);
    // Otherwise Return on an unknown text would add a row to the box, and rows would no longer
    // line up with the list's items.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_combo);
    if (QCompleter* completer = m_combo->completer()) {
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setFilterMode(Qt::MatchStartsWith);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    }
    m_combo->lineEdit()->setText(QString());

    // Only the user makes QComboBox emit `activated`: a pick in the drop-down, the arrow
    // keys, or Return on a matching text.
    connect(m_combo, &QComboBox::activated, this, [this](int index) { userPicked(index); });
    // This signal comes on Return and also when the field loses focus, so userTyped() has to cope
    // with text that nobody edited.
    connect(m_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { userTyped(); });
    m_combo->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // A wheel passing over a chooser that the user is not working with scrolls what holds
    // it, rather than silently changing the choice.
    if (watched == m_combo && e->type() == QEvent::Wheel && !m_combo->hasFocus()) {
        // Returning true keeps the event from the box, and leaving it ignored lets Qt offer it to
        // the parent widget; both are needed for the outer area to scroll.
        e->ignore();
        return true;
    }
    return ListBase::eventFilter(watched, e);
}

ComboBox::~ComboBox() = default;

QLineEdit* ComboBox::textInput() const
{
    return m_combo->lineEdit();
}

// ---- the item list ----

void ComboBox::itemsChanged(const CollectionEvent*)
{
    rebuildItems();
    invalidateSize();
}

// rebuildItems() leaves the box without a current row, so the unchanged selection has to be shown
// again afterwards.
void ComboBox::labelsChanged()
{
    rebuildItems();
    showSelection();
}

// The item is looked up again, so its index may move: an item chosen at 5 that sits at 2 in the
// new list gives 2. This needs selectedItem() to still return the old item at the time of the
// call.
int ComboBox::selectionForNewList() const
{
    // The same object in the new list stays chosen.
    return items() && selectedIndex() != NO_SELECTION ? items()->getItemIndex(selectedItem()) : NO_SELECTION;
}

void ComboBox::setPrompt(const QString& prompt)
{
    m_prompt = prompt;
    m_combo->lineEdit()->setPlaceholderText(prompt);
}

void ComboBox::rebuildItems()
{
    // The blocker silences the box but not its line edit, which is a separate object; m_syncing
    // covers that side by making userTyped() return at once.
    QSignalBlocker block(m_combo);
    m_syncing = true;
    m_combo->clear();
    QStringList labels;
    for (int i = 0, n = length(); i < n; ++i)
        labels << itemToLabel(getItemAt(i));
    m_combo->addItems(labels);
    // QComboBox makes the first row current when rows are added to an empty box; this undoes it,
    // so that no unchosen item appears selected.
    m_combo->setCurrentIndex(-1);
    m_syncing = false;
}

// ---- selection ----

void ComboBox::showSelection()
{
    QSignalBlocker block(m_combo);
    m_syncing = true;
    const int index = selectedIndex();
    m_combo->setCurrentIndex(index);
    // Replaces whatever was typed with the full label. With nothing selected the field becomes
    // empty, which lets the prompt show.
    m_combo->lineEdit()->setText(index == NO_SELECTION ? QString() : m_combo->itemText(index));
    m_syncing = false;
}

// Picking the selected item again changes no selection, but the field may hold half-typed text, so
// the label is restored before "reselect" is sent.
void ComboBox::userPicked(int index)
{
    if (m_syncing || !enabled())
        return;
    if (index == selectedIndex()) {
        showSelection();
        Event again(RESELECT, false, false);
        dispatchEvent(again);
        return;
    }
    commitSelection(index, true);
}

// Exact matches are tried over the whole list before prefixes. With "Red wine" at 0 and "Red" at
// 1, typing "red" gives 1, while "re" gives 0. Among equal labels the first wins.
int ComboBox::findLabel(const QString& text) const
{
    for (int i = 0, n = m_combo->count(); i < n; ++i)
        if (m_combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    // As the platform's chooser: the first item that the typed text begins.
    for (int i = 0, n = m_combo->count(); i < n; ++i)
        if (m_combo->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    return NO_SELECTION;
}

void ComboBox::userTyped()
{
    if (m_syncing || !enabled())
        return;
    const QString text = m_combo->lineEdit()->text();
    // Text that still shows the selected label is no new choice. Without this test, leaving the
    // field with the second of two items labelled "Red" selected would move the selection to the
    // first.
    if (selectedIndex() != NO_SELECTION && text == m_combo->itemText(selectedIndex()))
        return;
    // Blank text must not reach findLabel(): every label starts with the empty string, so the
    // first item would be chosen. The text is otherwise passed untrimmed, so a leading space
    // counts in the match.
    const int index = text.trimmed().isEmpty() ? NO_SELECTION : findLabel(text);
    if (index != NO_SELECTION) {
        commitSelection(index, true);
        return;
    }
    // The typed text stays where the user left it; it just selects nothing.
    commitSelection(NO_SELECTION, true, false);
}

// ---- look ----

void ComboBox::measure()
{
    const QSize hint = m_combo->sizeHint();
    setMeasuredWidth(146);
    // The width is fixed whatever the labels, but the height follows the font: a hint of 24 gives
    // 30, a hint of 36 gives 36.
    setMeasuredHeight(std::max(30, hint.height()));
    setMeasuredMinWidth(40);
    setMeasuredMinHeight(measuredHeight());
}

void ComboBox::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    ListBase::updateDisplayList(unscaledWidth, unscaledHeight);
    m_combo->setGeometry(0, 0, int(std::lround(unscaledWidth)), int(std::lround(unscaledHeight)));
}

// Only marks the styles as stale, so several changes before the next commit cost one update. The
// flag starts as true, which makes the first commit apply the initial styles.
void ComboBox::styleChanged(const QString& name)
{
    ListBase::styleChanged(name);
    m_stylesDirty = true;
    invalidateProperties();
}

void ComboBox::commitProperties()
{
    ListBase::commitProperties();
    if (!m_stylesDirty)
        return;
    m_stylesDirty = false;
    m_combo->setFont(styleFont());
    // Starting from the box's current palette keeps the roles that are not set here, and Highlight
    // too when there is no focusColor.
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Text, ToggleButtonBase::textColorFor(*this));
    pal.setColor(QPalette::ButtonText, ToggleButtonBase::textColorFor(*this));
    if (!getStyle(QStringLiteral("focusColor")).isNullish())
        pal.setColor(QPalette::Highlight, QColor(QRgb(getStyleColor(QStringLiteral("focusColor")))));
    m_combo->setPalette(pal);
}

} // namespace platform
