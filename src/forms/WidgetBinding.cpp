/*
 * Carries values between Qt widgets and the ScreenState::Control records a form's logic works
 * with. On the way in, designedControl reads a widget's designed state; on the way out, showAspect
 * writes one aspect of a state to the widget, choosing the setter by the widget's type. Both
 * directions share one text encoding: "1" or "0" for tick boxes and options, an index for tabs,
 * one entry a line for lists, so a change on one side needs the same change on the other. Apart
 * from these, asciiOf turns key events into the codes forwardKey hands to the logic.
 */
#include "forms/WidgetBinding.h"

#include "data/ColourSettings.h"
#include "forms/FormWindow.h"
#include "forms/ReadableText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

namespace vz::forms {

namespace {

// Marks a label that was given a background of its own to keep its text readable.
constexpr const char* kReadableBackProperty = "vzReadableBack";

// A label takes its background from the control it lies in. Where that is the colour of its
// text, it gets a background its text stands out on; once the two differ again, it takes its
// container's colour back.
void keepLabelReadable(QLabel* label, QPalette& palette)
{
    const QWidget* container = label->parentWidget();
    const QColor behind = container ? container->palette().color(QPalette::Window)
                                    : QApplication::palette(label).color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // The property marks a background set here, so the other branch resets only labels that got
    // one and leaves the palette of the rest untouched. The mark stays on, and later calls keep
    // such a label on its container's current colour.
    if (coloursCollide(text, behind)) {
        palette.setColor(QPalette::Window, readableBackFor(text));
        label->setProperty(kReadableBackProperty, true);
    } else if (label->property(kReadableBackProperty).toBool()) {
        palette.setColor(QPalette::Window, behind);
    }
}

} // namespace

// Enter, Escape and Backspace go by key code, so both Enter keys give 13 whatever text the event
// carries. Other keys count only when they carry one character from 32 up, 127 excluded: a Tab
// (character 9) gives 0 and forwardKey leaves it to the widget, while é gives 233.
int asciiOf(const QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127)
        return text.at(0).unicode();
    return 0;
}

namespace {

// A widget of a type not tested here gives an empty text.
QString designedText(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return static_cast<const QAbstractButton*>(widget)->isChecked() ? QStringLiteral("1")
                                                                        : QStringLiteral("0");
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* spin = qobject_cast<const QSpinBox*>(widget))
        return QString::number(spin->value());
    if (auto* tabs = qobject_cast<const QTabWidget*>(widget))
        return QString::number(tabs->currentIndex());
    if (auto* bar = qobject_cast<const QTabBar*>(widget))
        return QString::number(bar->currentIndex());
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title();
    // showAspect splits this text at the line breaks again, so an entry must not hold one itself:
    // it would come back as two.
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries.join(QLatin1Char('\n'));
    }
    return {};
}

// A combo box shows the choices the logic gave it, refilled quietly, and then the choice its
// text names.
void showChoices(QComboBox* combo, const ScreenState::Control& state)
{
    // Without entries from the logic the combo box keeps the items it has.
    if (state.entries) {
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        if (shown != *state.entries) {
            // Clearing and filling move the current index, which would reach listeners like a
            // choice of the user. Only the refill is silent; the choice set below it does send its
            // signals.
            const QSignalBlocker blocker(combo);
            combo->clear();
            combo->addItems(*state.entries);
        }
    }
    // In a combo box that is not editable, a text matching no item leaves the current choice as it
    // is.
    combo->setCurrentText(state.text);
}

// A tab widget or tab bar shows the tab its text numbers; a text that is no number leaves it.
template <typename Tabs> void showTab(Tabs* tabs, const QString& text)
{
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    if (!isNumber)
        return;
    // Keeps the switch from being reported as a tab the user chose.
    const QSignalBlocker blocker(tabs);
    tabs->setCurrentIndex(index);
}

// Each entry of a list with tick boxes shows its tick.
void showTicks(QListWidget* list, const QList<bool>& ticks)
{
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Rows beyond the end of `ticks` read as false and show unticked.
        const Qt::CheckState shown = ticks.value(row) ? Qt::Checked : Qt::Unchecked;
        // An entry that never had a check state also reports Unchecked, so comparing states alone
        // would leave an unticked entry without its box; the null test catches it.
        if (item->data(Qt::CheckStateRole).isNull() || item->checkState() != shown)
            item->setCheckState(shown);
    }
}

} // namespace

void showLongTextFromItsStart(QLineEdit* edit)
{
    if (edit->fontMetrics().horizontalAdvance(edit->text()) > edit->contentsRect().width())
        edit->setCursorPosition(0);
}

// A widget not shown yet carries the hidden attribute even when the design never hid it. Only
// together with the explicit show/hide attribute does it mean that hide() was called, and
// isVisible() would be false for every control at this stage.
ScreenState::Control designedControl(const QWidget* widget, bool isTheWindow)
{
    ScreenState::Control designed;
    designed.text = designedText(widget);
    // Hidden by the design itself, not merely not shown yet.
    designed.visible = isTheWindow || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide) ||
                       !widget->testAttribute(Qt::WA_WState_Hidden);
    // Qt sets this attribute on the children of a disabled container too, so they read as disabled
    // with it.
    designed.enabled = !widget->testAttribute(Qt::WA_Disabled);
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        designed.locked = edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        designed.locked = memo->isReadOnly();
    if (auto* list = qobject_cast<const QListWidget*>(widget))
        designed.row = list->currentRow();
    designed.tabStop = widget->focusPolicy() != Qt::NoFocus;
    return designed;
}

void showAspect(QWidget* widget, const ScreenState::Control& state, ControlAspect aspect)
{
    switch (aspect) {
    case ControlAspect::Text:
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            // Setting an equal text again would still drop the selection and the undo history and
            // move the cursor under the user's typing.
            if (edit->text() != state.text) {
                edit->setText(state.text);
                // A text wider than its box shows from its start: a name is known by its
                // beginning. The box being typed in keeps its cursor at the end.
                if (!edit->hasFocus())
                    showLongTextFromItsStart(edit);
            }
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setText(state.text);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setChecked(state.text == QLatin1String("1"));
        } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
            // The chosen option of a group goes only by choosing another.
            if (state.text == QLatin1String("1"))
                option->setChecked(true);
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
            if (memo->toPlainText() != state.text)
                memo->setPlainText(state.text);
        } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
            // A text that is no number counts as 0, which the spin box then moves into its range:
            // with a range of 1 to 99 it shows 1.
            spin->setValue(state.text.toInt());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            showTab(tabs, state.text);
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            showTab(bar, state.text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            showChoices(combo, state);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            button->setText(state.text);
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            group->setTitle(state.text);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            // A list's entries are the ones the logic gave it, or else its text, one a line.
            const QStringList entries = state.entries ? *state.entries
                                        : state.text.isEmpty()
                                            ? QStringList()
                                            : state.text.split(QLatin1Char('\n'));
            QStringList shown;
            for (int row = 0; row < list->count(); ++row)
                shown << list->item(row)->text();
            // Covers the refill, the ticks and the row below, none of which is a user's action.
            const QSignalBlocker blocker(list);
            // The refill comes first because it discards ticks and current row, which are then set
            // again by row number.
            if (shown != entries) {
                list->clear();
                list->addItems(entries);
            }
            if (list->property(kTicksProperty).toBool())
                showTicks(list, state.ticks);
            if (list->currentRow() != state.row)
                list->setCurrentRow(state.row);
        } else if (auto* date = qobject_cast<QDateEdit*>(widget)) {
            const QSignalBlocker blocker(date);
            // The text is read as yyyy-MM-dd; one that gives no valid date leaves the picker on
            // its present day.
            date->setDate(QDate::fromString(state.text, Qt::ISODate));
        }
        break;
    case ControlAspect::Colours: {
        QPalette palette = widget->palette();
        const bool isEdit = qobject_cast<QLineEdit*>(widget) != nullptr;
        // A negative colour means none is given, and the palette keeps what it has. Line edits
        // paint with Base and Text, the other widgets here with Window and WindowText.
        if (state.back >= 0)
            palette.setColor(isEdit ? QPalette::Base : QPalette::Window, toQColor(state.back));
        if (state.fore >= 0)
            palette.setColor(isEdit ? QPalette::Text : QPalette::WindowText, toQColor(state.fore));
        // Runs after the text colour is in the palette, since it compares that colour with the
        // background. A label with a background of its own is left alone.
        if (auto* label = qobject_cast<QLabel*>(widget); label && state.back < 0)
            keepLabelReadable(label, palette);
        // Without this a label would not paint its Window colour at all.
        widget->setAutoFillBackground(true);
        widget->setPalette(palette);
        break;
    }
    case ControlAspect::Locked:
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            edit->setReadOnly(state.locked);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
            memo->setReadOnly(state.locked);
        break;
    case ControlAspect::Enabled:
        widget->setEnabled(state.enabled);
        break;
    case ControlAspect::Visible:
        widget->setVisible(state.visible);
        break;
    // Listed by name instead of under a default, so a compiler can warn when an aspect is added
    // and not handled.
    case ControlAspect::TabStop:
    case ControlAspect::SelectAll:
    case ControlAspect::Focus:
        break;
    }
}

} // namespace vz::forms
