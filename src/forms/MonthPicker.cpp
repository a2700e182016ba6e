#include "forms/MonthPicker.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace vz::forms {

namespace {

bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

MonthPicker::MonthPicker(QWidget* parent) : QDateEdit(parent)
{
    // Any other change of the box's text (a date set, a step) ends the typed text.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_typed.isEmpty() && text != m_typed) {
            m_typed.clear();
            emit monthTyped(QString());
        }
    });
}

void MonthPicker::keyPressEvent(QKeyEvent* event)
{
    // A date set by the program meanwhile (without a signal) shows over the typed text and ends
    // it: the keys start over.
    if (!m_typed.isEmpty() && lineEdit()->text() != m_typed) {
        m_typed.clear();
        emit monthTyped(QString());
    }
    const QString text = event->text();
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool character = plain && text.size() == 1 && text.at(0).isPrint();
    if (m_typed.isEmpty()) {
        // Figures typed in the year go there, as the picker takes them. Anything else typed
        // starts a typed month: the month's section drops figures, and a separator typed after
        // a month's name would take the year's place.
        const bool inYear = character && currentSection() != MonthSection && text.at(0).isDigit();
        if (character && !inYear) {
            showTyped(text);
            return;
        }
        QDateEdit::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        if (m_typed.size() > 1)
            showTyped(m_typed.chopped(1));
        else
            leaveTyping();
        return;
    }
    if (character) {
        showTyped(m_typed + text);
        return;
    }
    // Shift pressed for a capital (and any other modifier alone) types nothing and moves nothing:
    // "SEP" keyed with Shift before each letter is still "SEP".
    if (isModifierAlone(event->key()))
        return;
    // Any other key (Escape, a step, a move) goes back to the date shown.
    leaveTyping();
    if (event->key() != Qt::Key_Escape)
        QDateEdit::keyPressEvent(event);
}

void MonthPicker::focusOutEvent(QFocusEvent* event)
{
    leaveTyping();
    QDateEdit::focusOutEvent(event);
}

// The picker reads its box as it changes and checks it against its format: it would put the date
// back over a month typed in figures, take "SEP" for the month shown, or write it "Sep". The text
// typed goes in past both, as it was typed.
void MonthPicker::showAsItIs(const QString& text)
{
    QLineEdit* box = lineEdit();
    const QSignalBlocker blocker(box);
    const QValidator* check = box->validator();
    box->setValidator(nullptr);
    box->setText(text);
    box->setValidator(check);
}

void MonthPicker::showTyped(const QString& text)
{
    m_typed = text;
    showAsItIs(text);
    lineEdit()->setCursorPosition(int(text.size()));
    emit monthTyped(text);
}

void MonthPicker::leaveTyping()
{
    if (m_typed.isEmpty())
        return;
    m_typed.clear();
    showAsItIs(textFromDateTime(dateTime()));
    // The next text typed starts over in the month.
    setSelectedSection(MonthSection);
    emit monthTyped(QString());
}

} // namespace vz::forms
