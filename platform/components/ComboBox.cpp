/*
 * Puts a data provider and its selection behind an editable QComboBox. The widget holds only label
 * strings, while the items stay in m_list under the same indexes. Picks, typed text, setters and
 * list changes lead to commitSelection, which stores the selection and dispatches the events.
 * Writes to the widget set m_syncing, so that the input handlers do not take them for the user's.
 * A selection made before there is a list waits in a pending field until setDataProvider settles
 * it.
 */
#include "platform/components/ComboBox.h"

#include "platform/collections/ArrayCollection.h"
#include "platform/collections/ArrayList.h"
#include "platform/components/FlexEvent.h"
#include "platform/components/IndexChangeEvent.h"
#include "platform/components/PropertyHelpers.h"
#include "platform/components/ToggleButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace platform {

const Class& ComboBox::staticClass()
{
    static const Class c(QStringLiteral("spark.components.ComboBox"), &SkinnableComponent::staticClass(),
                         [] { return std::make_unique<ComboBox>(); });
    return c;
}

const PropertyTable& ComboBox::staticProperties()
{
    static const PropertyTable table = [] {
        PropertyTable t(&SkinnableComponent::staticProperties());
        const QStringList commit = {FlexEvent::VALUE_COMMIT, Event::CHANGE};
        t.add(propertyOf<ComboBox>(
            "dataProvider", PropType::Any, [](const ComboBox& c) { return c.dataProvider(); },
            [](ComboBox& c, const Value& v) { c.setDataProvider(v); }, true));
        t.add(propertyOf<ComboBox>(
            "labelField", PropType::String, [](const ComboBox& c) { return c.labelField(); },
            [](ComboBox& c, const Value& v) { c.setLabelField(v.toStringOrNull()); }));
        t.add(propertyOf<ComboBox>(
            "labelFunction", PropType::Any, [](const ComboBox& c) { return c.labelFunction(); },
            [](ComboBox& c, const Value& v) { c.setLabelFunction(v); }));
        t.add(propertyOf<ComboBox>(
            "prompt", PropType::String, [](const ComboBox& c) { return c.prompt(); },
            [](ComboBox& c, const Value& v) { c.setPrompt(v.toStringOrNull()); }));
        t.add(propertyOf<ComboBox>(
            "selectedIndex", PropType::Int, [](const ComboBox& c) { return c.selectedIndex(); },
            [](ComboBox& c, const Value& v) { c.setSelectedIndex(v.toInt32()); }, true, commit));
        t.add(propertyOf<ComboBox>(
            "selectedItem", PropType::Any, [](const ComboBox& c) { return c.selectedItem(); },
            [](ComboBox& c, const Value& v) { c.setSelectedItem(v); }, true, commit));
        t.add(propertyOf<ComboBox>("length", PropType::Int, [](const ComboBox& c) { return c.length(); }));
        return t;
    }();
    return table;
}

ComboBox::ComboBox(QWidget* parent) : SkinnableComponent(parent), m_combo(new QComboBox(this))
{
    // Has to come first: the line edit and the completer used below exist only in an editable
    // combo box.
    m_combo->setEditable(true);
    // Otherwise Return on unknown text would add an entry that m_list lacks, and widget and list
    // indexes would no longer match.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // Takes focus by click and Tab but not by the wheel, which fits the wheel rule in eventFilter.
    m_combo->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_combo);
    if (QCompleter* completer = m_combo->completer()) {
        // The popup offers matches without completing the text inside the field as the user types.
        completer->setCompletionMode(QCompleter::PopupCompletion);
        completer->setFilterMode(Qt::MatchStartsWith);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
    }
    m_combo->lineEdit()->setText(QString());

    m_collectionListener = makeListener([this](Event&) { collectionChanged(); });

    // Only the user makes QComboBox emit `activated`: a pick in the drop-down, the arrow
    // keys, or Return on a matching text.
    connect(m_combo, &QComboBox::activated, this, [this](int index) { userPicked(index); });
    // Sent on Return and when the field loses focus, so typed text is also settled when the user
    // just moves on.
    connect(m_combo->lineEdit(), &QLineEdit::editingFinished, this, [this] { userTyped(); });
    m_combo->installEventFilter(this);
}

bool ComboBox::eventFilter(QObject* watched, QEvent* e)
{
    // A wheel passing over a chooser that the user is not working with scrolls what holds
    // it, rather than silently changing the choice.
    if (watched == m_combo && e->type() == QEvent::Wheel && !m_combo->hasFocus()) {
        // Returning true keeps the event from the combo box; ignoring it lets it pass on to the
        // parent widget.
        e->ignore();
        return true;
    }
    return SkinnableComponent::eventFilter(watched, e);
}

ComboBox::~ComboBox()
{
    // The listener captures this object, so it must not stay registered on a provider that lives
    // longer.
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_collectionListener);
}

QLineEdit* ComboBox::textInput() const
{
    return m_combo->lineEdit();
}

// ---- the item list ----

void ComboBox::setDataProvider(const Value& list)
{
    if (list.strictEquals(m_dataProvider))
        return;
    const Value old = m_dataProvider;
    if (auto* d = dynamic_cast<IEventDispatcher*>(old.asObject()))
        d->removeEventListener(QStringLiteral("collectionChange"), m_collectionListener);
    m_dataProvider = list.isUndefined() ? Value::null() : list;
    m_list = listOf(m_dataProvider);
    // Weak: the list must not keep a chooser alive.
    if (auto* d = dynamic_cast<IEventDispatcher*>(m_dataProvider.asObject()))
        d->addEventListener(QStringLiteral("collectionChange"), m_collectionListener, false, 0, true);

    // Leaves the widget with no current entry and no text; the selection is worked out and shown
    // again below.
    rebuildItems();

    int index = NO_SELECTION;
    if (m_list) {
        // The setters clear each other's pending value, so at most one is set. With neither, the
        // old selection survives if its item is in the new list: b at index 1 of a, b becomes
        // index 0 of b, c.
        if (m_pendingItem) {
            index = m_list->getItemIndex(*m_pendingItem);
        } else if (m_pendingIndex) {
            index = *m_pendingIndex;
        } else if (m_selectedIndex != NO_SELECTION) {
            index = m_list->getItemIndex(m_selectedItem);
        }
        // Cleared only once there is a list; a null provider leaves a pending selection waiting.
        m_pendingIndex.reset();
        m_pendingItem.reset();
    }
    commitSelection(index, false);
    showSelection();
    // Sent after the selection is settled, so listeners see the new list and its selection
    // together.
    notifyPropertyChange(QStringLiteral("dataProvider"), old, m_dataProvider);
    invalidateSize();
}

int ComboBox::length() const
{
    return m_list ? m_list->length() : 0;
}

Value ComboBox::getItemAt(int index) const
{
    return m_list ? m_list->getItemAt(index) : Value();
}

void ComboBox::setLabelField(const QString& field)
{
    if (field == m_labelField)
        return;
    m_labelField = field;
    rebuildItems();
    // Needed because rebuildItems emptied the field. The selection itself has not changed, so no
    // event is sent.
    showSelection();
}

void ComboBox::setLabelFunction(const Value& fn)
{
    if (fn.strictEquals(m_labelFunction))
        return;
    m_labelFunction = fn.isUndefined() ? Value::null() : fn;
    rebuildItems();
    showSelection();
}

void ComboBox::setPrompt(const QString& prompt)
{
    m_prompt = prompt;
    // A placeholder shows only while the field is empty, which is how showSelection leaves it when
    // nothing is selected.
    m_combo->lineEdit()->setPlaceholderText(prompt);
}

QString ComboBox::itemToLabel(const Value& item) const
{
    // A label function overrides the field and also receives null items. Otherwise a null item or
    // a null field value gives an empty label, and an object without the field falls back to its
    // toString().
    if (m_labelFunction.isFunction())
        return m_labelFunction.call(Value::null(), {item}).toString();
    if (item.isNullish())
        return QString();
    if (const Object* o = item.asObject()) {
        if (!m_labelField.isEmpty() && o->has(m_labelField)) {
            const Value v = o->get(m_labelField);
            return v.isNullish() ? QString() : v.toString();
        }
    }
    return item.toString();
}

void ComboBox::rebuildItems()
{
    // The blocker silences the combo box but not its line edit, which is a separate object;
    // m_syncing makes the handlers ignore that one too.
    QSignalBlocker block(m_combo);
    m_syncing = true;
    m_combo->clear();
    QStringList labels;
    for (int i = 0, n = length(); i < n; ++i)
        labels << itemToLabel(m_list->getItemAt(i));
    m_combo->addItems(labels);
    // Adding entries to an empty combo box makes the first one current, so this takes that choice
    // back.
    m_combo->setCurrentIndex(-1);
    m_syncing = false;
}

void ComboBox::collectionChanged()
{
    rebuildItems();
    // The item is looked up again because its index may have moved. If it is gone, nothing is
    // selected; no other item takes its place.
    int index = NO_SELECTION;
    if (m_list && m_selectedIndex != NO_SELECTION)
        index = m_list->getItemIndex(m_selectedItem);
    commitSelection(index, false);
    showSelection();
    invalidateSize();
}

// ---- selection ----

int ComboBox::selectedIndex() const
{
    // Before there is a list, the pending index reads back as it was set. Its range is checked
    // only when commitSelection gets it.
    if (!m_list && m_pendingIndex)
        return *m_pendingIndex;
    return m_selectedIndex;
}

Value ComboBox::selectedItem() const
{
    if (!m_list && m_pendingItem)
        return *m_pendingItem;
    return m_selectedItem;
}

void ComboBox::setSelectedIndex(int index)
{
    if (!m_list) {
        m_pendingItem.reset();
        m_pendingIndex = index;
        return;
    }
    commitSelection(index, false);
}

void ComboBox::setSelectedItem(const Value& item)
{
    if (!m_list) {
        m_pendingIndex.reset();
        // A null item before the list arrives means no selection, so nothing is left pending.
        if (item.isNullish())
            m_pendingItem.reset();
        else
            m_pendingItem = item;
        return;
    }
    commitSelection(item.isNullish() ? NO_SELECTION : m_list->getItemIndex(item), false);
}

// Returns whether the selection changed. With showText false the field keeps what the user typed.
bool ComboBox::commitSelection(int index, bool byUser, bool showText)
{
    if (index < 0 || index >= length())
        index = NO_SELECTION;
    const Value item = index == NO_SELECTION ? Value::null() : m_list->getItemAt(index);
    const int oldIndex = m_selectedIndex;
    // The item is compared too, so a different item at the same index counts as a change.
    const bool changed = index != m_selectedIndex || !item.strictEquals(m_selectedItem);
    m_selectedIndex = index;
    m_selectedItem = item;
    // Comes before the test for a change, because the text can need correcting even then: "day"
    // typed while "Day" is selected turns back into "Day".
    if (showText)
        showSelection();
    if (!changed)
        return false;
    // For a user's choice "change" goes out before "valueCommit"; both find the new selection
    // already stored.
    if (byUser) {
        IndexChangeEvent change(IndexChangeEvent::CHANGE, false, false, oldIndex, index);
        dispatchEvent(change);
    }
    FlexEvent commit(FlexEvent::VALUE_COMMIT);
    dispatchEvent(commit);
    return true;
}

void ComboBox::showSelection()
{
    QSignalBlocker block(m_combo);
    m_syncing = true;
    m_combo->setCurrentIndex(m_selectedIndex);
    m_combo->lineEdit()->setText(m_selectedIndex == NO_SELECTION ? QString() : m_combo->itemText(m_selectedIndex));
    m_syncing = false;
}

void ComboBox::userPicked(int index)
{
    if (m_syncing || !enabled())
        return;
    // Picking the selected entry again sends no event, but puts its label back over anything
    // typed.
    if (index == m_selectedIndex) {
        showSelection();
        return;
    }
    commitSelection(index, true);
}

int ComboBox::findLabel(const QString& text) const
{
    // A full match anywhere beats an earlier partial one: with "Monthly" and "Month", typing
    // "month" finds index 1, while "mon" finds index 0.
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
    // The field still shows the selected label, so nothing is to be settled. This also keeps the
    // right item when two share a label, where findLabel would return the first.
    if (m_selectedIndex != NO_SELECTION && text == m_combo->itemText(m_selectedIndex))
        return;
    // Blank text is caught here, since an empty string begins every label and would select the
    // first item. The search itself uses the text untrimmed, so leading spaces prevent a match.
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
    // At least 30 high: a hint of 24 gives 30, a hint of 36 stays 36. The minimum height below
    // reads this value, so it is set afterwards.
    setMeasuredHeight(std::max(30, hint.height()));
    setMeasuredMinWidth(40);
    setMeasuredMinHeight(measuredHeight());
}

void ComboBox::updateDisplayList(double unscaledWidth, double unscaledHeight)
{
    SkinnableComponent::updateDisplayList(unscaledWidth, unscaledHeight);
    // Rounded rather than cut off, so a width of 145.6 becomes 146.
    m_combo->setGeometry(0, 0, int(std::lround(unscaledWidth)), int(std::lround(unscaledHeight)));
}

void ComboBox::styleChanged(const QString& name)
{
    SkinnableComponent::styleChanged(name);
    // Only marks the styles as stale; commitProperties then applies them once, however many
    // changed in between.
    m_stylesDirty = true;
    invalidateProperties();
}

void ComboBox::commitProperties()
{
    SkinnableComponent::commitProperties();
    if (!m_stylesDirty)
        return;
    m_stylesDirty = false;
    m_combo->setFont(styleFont());
    // Starts from the present palette, so colours not set here stay as they are, including the
    // highlight when there is no focusColor.
    QPalette pal = m_combo->palette();
    pal.setColor(QPalette::Text, ToggleButtonBase::textColorFor(*this));
    pal.setColor(QPalette::ButtonText, ToggleButtonBase::textColorFor(*this));
    if (!getStyle(QStringLiteral("focusColor")).isNullish())
        pal.setColor(QPalette::Highlight, QColor(QRgb(getStyleColor(QStringLiteral("focusColor")))));
    m_combo->setPalette(pal);
}

} // namespace platform
