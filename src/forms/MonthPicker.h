#pragma once

#include <QDateEdit>

namespace vz::forms {

// A month picker (a date picker showing a month's name and the year) whose text box also takes
// a month typed whole ("03-2028", "3/28", "30-06-2027", "Mar-2028"), which the picker's month
// section would drop or mix with the month shown: from a character typed in the month on (or
// anything but a figure in the year), the keys are kept as typed text, shown in the box and
// handed on by monthTyped, until the box is left, Escape is pressed or the program sets a date.
// The picker's date does not change while the text is typed: its owner reads the text.
class MonthPicker : public QDateEdit {
    Q_OBJECT
public:
    explicit MonthPicker(QWidget* parent = nullptr);

    // The text typed since the first digit, empty when none is being typed.
    QString typedText() const { return m_typed; }

signals:
    // The typed text changed; empty when the picker shows its date again.
    void monthTyped(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showAsItIs(const QString& text);
    void showTyped(const QString& text);
    void leaveTyping();

    QString m_typed;
};

} // namespace vz::forms
