#pragma once

#include "data/Money.h"

#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QLineEdit;

namespace vz {
class UiPrompt;
}

namespace vz::forms {

// What text a box or a grid cell takes, whatever road the text comes by (keys, every paste road,
// a drop, undo): free text, an amount, a whole number (a quantity, a bonus, a code), or none at
// all. A box whose window says nothing of it takes any text, as free text: the window check finds
// such a box where the box holds a figure to be typed (an amount, a quantity, a number).
struct BoxForm {
    enum class Kind {
        Undeclared, // the window said nothing: any text
        Text,       // free text, as its window chose (a name, a code of letters and digits)
        Amount,
        Whole,
        None, // no text by any road: the box is read-only while its form says so
    };
    Kind kind = Kind::Undeclared;
    // The box as its refusals name it ("The price", "Quantity").
    QString caption;
    // An amount box that takes a minus before its figure.
    AmountSign sign = AmountSign::Positive;
    // An amount box that takes one decimal point at most; others let more be typed and refuse the
    // text when it is read.
    bool onePoint = false;

    static BoxForm amount(const QString& caption, AmountSign sign = AmountSign::Positive,
                          bool onePoint = false)
    {
        return {Kind::Amount, caption, sign, onePoint};
    }
    static BoxForm onePointAmount(const QString& caption, AmountSign sign = AmountSign::Positive)
    {
        return {Kind::Amount, caption, sign, true};
    }
    static BoxForm whole(const QString& caption) { return {Kind::Whole, caption}; }
    static BoxForm text(const QString& caption) { return {Kind::Text, caption}; }
    // A box or cell that takes no input while its window is as it is now (a bonus cell while bonus
    // entry is off, a cell whose figure a picker writes): no key, paste or drop changes its text.
    static BoxForm none(const QString& caption) { return {Kind::None, caption}; }

    // Whether the window said what the box takes.
    bool declared() const { return kind != Kind::Undeclared; }
    bool takesNoText() const { return kind == Kind::None; }
};

// Whether `text` can stand in a box of `form`: Invalid for a character the box never takes (a
// letter, a comma, a minus where it takes none or not in front, a point in a whole box, a second
// point where one is the most), Intermediate for an amount the reader still refuses (three
// decimals, two points, a figure beyond the limit), Acceptable otherwise.
QValidator::State boxTextState(const BoxForm& form, const QString& text);

// What a whole box says of a decimal point typed or pasted into it: "<caption> is a whole
// number: it takes no decimal point."
QString wholeNumberPointRefusal(const QString& caption);
// Tells through `prompt` (title "Number ?") that a whole box takes no point.
void refuseWholeNumberPoint(UiPrompt& prompt, const QString& caption);
// A point typed into a whole box (its validator's form whole) is refused with a word, through
// `prompt` when there is one: dropped in silence, the digits typed after it would make another
// number (12.50 read as 1250). True when `ascii` was such a point and is to be taken no further.
bool refusedWholeNumberPoint(const QLineEdit* box, int ascii, UiPrompt* prompt);

// The one reader of a box's figure by its form, for whatever reads the box to store or use it (a
// save, a key that acts on the figure): the text the form takes, read exactly, or nothing after a
// refusal that names the box. The keys and the paste roads meet the form as the text is typed;
// the reader also refuses a text that came by no key (a stored value shown in the box, an answer
// typed into a question box). A whole box takes digits only, within 32 bits (title "Number ?"): a
// point is refused as wholeNumberPointRefusal says, a minus as "<caption> can not be less than 0.",
// any other text as wholeNumberFormRefusal; an amount box reads as readBoxAmount does. A blank box
// reads as 0, and blanks around the figure are passed over; a free-text box reads the number its
// text begins with.
std::optional<double> readBoxFigure(UiPrompt& prompt, const BoxForm& form, const QString& text);
// readBoxFigure of a whole box named `caption`, as the whole number it holds.
std::optional<qint32> readWholeBox(UiPrompt& prompt, const QString& caption, const QString& text);
// What a whole box says of a text that is no whole number: "<caption> must be a whole number,
// such as 12."
QString wholeNumberFormRefusal(const QString& caption);
// A box whose form takes no text is read-only for as long as its form says so, whatever its
// window's lock: every road of a text (typing, Backspace, cut, undo, the paste keys, its menu's
// Paste, the middle button, a drop, an input method) meets a read-only box, and a read-only box's
// menu offers no entry that edits. The form is asked as each road begins (the focus arriving, a
// key, a click, the menu, a drag coming onto it, an input method's text), since it changes with
// its window's state; `locked` tells whether the window itself keeps the box read-only, as the
// box is again once its form takes text. A window whose lock changes calls keepClosed again.
void guardClosedBox(QLineEdit* box, std::function<BoxForm()> form, std::function<bool()> locked);
// Brings the box's read-only state in line with its form and its window's lock now: a box
// guarded by guardClosedBox; any other box is left as it is.
void keepClosed(QLineEdit* box);

// The one door of a box's text: Qt asks the validator of a line edit about every change of its
// text that is not the program's own, by whatever road it came, and keeps the box as it was when
// the validator refuses it. The box's form is asked for at each change, since a box's form can
// change with the window's state (a bonus cell takes keys only while bonus entry is on).
//
// Qt checks an edit only against a text that fitted: a box the program filled with a text its
// form refuses (a stored -3 in a whole box) would take its next edits unchecked (-37). The text
// the program put in the box, standing unedited, is therefore held as one the reader has still to
// refuse, and every edit of it meets the form.
class BoxValidator final : public QValidator {
public:
    // Where the text stands. A window's box keeps a text its form holds but the reader still
    // refuses (a third decimal, a figure beyond the limit) until its window reads it and refuses
    // it with a message. A grid's cell editor hands such a text to the grid's owner as it hands
    // any other, for the owner's reader to refuse in the same words: Qt's grids would otherwise
    // drop it without a word (Tab, a click elsewhere) or keep the editor open on Enter.
    enum class Holder { Box, GridCell };

    BoxValidator(QObject* parent, std::function<BoxForm()> form, Holder holder = Holder::Box);
    State validate(QString& text, int& position) const override;
    BoxForm form() const { return m_form(); }

private:
    std::function<BoxForm()> m_form;
    Holder m_holder;
};

} // namespace vz::forms
