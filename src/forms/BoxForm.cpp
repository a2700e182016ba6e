/*
 * Decides what text a box may hold and reads the figure out of it. boxTextState judges a text by
 * its form; BoxValidator puts that judgement to Qt at each edit, and the readers judge again when
 * the figure is used, refusing with a message. ClosedBoxGuard handles the form that takes no text
 * by switching the box read-only and back. Forms are functions asked anew each time, so a box
 * follows its window's state.
 */
#include "forms/BoxForm.h"

#include "data/TextNumber.h"
#include "platform/UiPrompt.h"

#include <QEvent>
#include <QLineEdit>

#include <utility>

namespace vz::forms {

namespace {

// ASCII digits only: QChar::isDigit would also pass the digits of other scripts.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// An empty text is Acceptable, as the loop finds nothing to refuse; a blank, a minus or a point is
// Invalid.
QValidator::State wholeTextState(const QString& text)
{
    for (const QChar c : text)
        if (!isDigit(c))
            return QValidator::Invalid;
    return QValidator::Acceptable;
}

// Characters are judged first, the figure after: a wrong character is Invalid at once, while a
// text of allowed characters that makes no amount yet is Intermediate and may stand.
QValidator::State amountTextState(const BoxForm& form, const QString& text)
{
    int points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isDigit(c))
            continue;
        if (c == QLatin1Char('.')) {
            // Without onePoint a second point passes here, and 1.2.3 is left for amountInText to
            // judge; with it the same text is Invalid at the second point.
            if (++points > 1 && form.onePoint)
                return QValidator::Invalid;
            continue;
        }
        if (c == QLatin1Char('-') && i == 0 && form.sign == AmountSign::MayBeNegative)
            continue;
        return QValidator::Invalid;
    }
    const std::optional<double> amount = amountInText(text, form.sign);
    return amount && !beyondAmountLimit(*amount) ? QValidator::Acceptable
                                                 : QValidator::Intermediate;
}

} // namespace

QValidator::State boxTextState(const BoxForm& form, const QString& text)
{
    switch (form.kind) {
    case BoxForm::Kind::Undeclared:
    case BoxForm::Kind::Text:
        return QValidator::Acceptable;
    case BoxForm::Kind::None:
        // The box takes no text by any road: it is read-only meanwhile, and what stands in it
        // is the window's.
        return QValidator::Acceptable;
    case BoxForm::Kind::Whole:
        return wholeTextState(text);
    case BoxForm::Kind::Amount:
        return amountTextState(form, text);
    }
    return QValidator::Acceptable;
}

QString wholeNumberFormRefusal(const QString& caption)
{
    return caption + QStringLiteral(" must be a whole number, such as 12.");
}

// Nothing is returned only after a message, so callers need not tell the user again.
std::optional<qint32> readWholeBox(UiPrompt& prompt, const QString& caption, const QString& text)
{
    const QString figure = text.trimmed();
    if (wholeTextState(figure) != QValidator::Acceptable) {
        // The minus is set aside so that the most fitting refusal is found, the point first: 12.50
        // and -1.5 are refused for their point, -3 for its sign, and a lone minus or point, like
        // 12a, by the general wording.
        const QString digits = figure.startsWith(QLatin1Char('-')) ? figure.mid(1) : figure;
        QString refusal = wholeNumberFormRefusal(caption);
        if (!digits.isEmpty() && digits.count(QLatin1Char('.')) == 1 && digits.size() > 1 &&
            wholeTextState(QString(digits).remove(QLatin1Char('.'))) == QValidator::Acceptable)
            refusal = wholeNumberPointRefusal(caption);
        else if (digits.size() < figure.size() && !digits.isEmpty() &&
                 wholeTextState(digits) == QValidator::Acceptable)
            refusal = amountSignRefusal(caption);
        prompt.message(PromptIcon::Critical, QStringLiteral("Number ?"), refusal);
        return std::nullopt;
    }
    // A blank box passes the check above with no digits, so it is answered here and not handed on.
    if (figure.isEmpty())
        return 0;
    return boxWholeNumber(prompt, caption, figure);
}

std::optional<double> readBoxFigure(UiPrompt& prompt, const BoxForm& form, const QString& text)
{
    switch (form.kind) {
    case BoxForm::Kind::Whole:
        if (const std::optional<qint32> whole = readWholeBox(prompt, form.caption, text))
            return double(*whole);
        return std::nullopt;
    case BoxForm::Kind::Amount:
        return readBoxAmount(prompt, form.caption, text, form.sign);
    case BoxForm::Kind::Undeclared:
    case BoxForm::Kind::Text:
    case BoxForm::Kind::None:
        break;
    }
    // Free text is never refused: Val takes the number it begins with.
    return Val(text);
}

QString wholeNumberPointRefusal(const QString& caption)
{
    return caption + QStringLiteral(" is a whole number: it takes no decimal point.");
}

void refuseWholeNumberPoint(UiPrompt& prompt, const QString& caption)
{
    prompt.message(PromptIcon::Critical, QStringLiteral("Number ?"),
                   wholeNumberPointRefusal(caption));
}

bool refusedWholeNumberPoint(const QLineEdit* box, int ascii, UiPrompt* prompt)
{
    if (!box || box->isReadOnly() || ascii != '.')
        return false;
    // BoxValidator declares no Q_OBJECT, so qobject_cast could not pick it out.
    const auto* door = dynamic_cast<const BoxValidator*>(box->validator());
    if (!door)
        return false;
    const BoxForm form = door->form();
    if (form.kind != BoxForm::Kind::Whole)
        return false;
    // Without a prompt the point is still reported as refused, so the caller drops it silently.
    if (prompt)
        refuseWholeNumberPoint(*prompt, form.caption);
    return true;
}

namespace {

// Keeps a box read-only while its form takes no text (see guardClosedBox).
class ClosedBoxGuard final : public QObject {
public:
    // The box is the guard's parent and deletes it, so m_box stays valid for the guard's whole
    // life.
    ClosedBoxGuard(QLineEdit* box, std::function<BoxForm()> form, std::function<bool()> locked)
        : QObject(box), m_box(box), m_form(std::move(form)), m_locked(std::move(locked))
    {
        setObjectName(kName);
        box->installEventFilter(this);
    }

    // Only a read-only state set here is undone here. A box already read-only when its form closes
    // leaves m_closed false and is not touched when the form opens again; one closed here goes
    // back to what m_locked says then, or to writable when no m_locked was given.
    void keep()
    {
        if (m_form().takesNoText()) {
            if (!m_box->isReadOnly()) {
                m_box->setReadOnly(true);
                m_closed = true;
            }
        } else if (std::exchange(m_closed, false)) {
            // Read-only for its form only: as its window keeps it.
            m_box->setReadOnly(m_locked && m_locked());
        }
    }

    static constexpr const char* kName = "vzClosedBoxGuard";

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The events a road of a text begins with: the box is as its form says before the box,
        // its paste guard or its window handle it.
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod:
            keep();
            break;
        default:
            break;
        }
        // The event is never consumed: the box handles it next, already in its new state.
        return false;
    }

private:
    QLineEdit* m_box;
    std::function<BoxForm()> m_form;
    std::function<bool()> m_locked;
    bool m_closed = false; // made read-only here, for its form
};

} // namespace

// The box's state is not changed yet: that waits for the first event listed above or a call of
// keepClosed.
void guardClosedBox(QLineEdit* box, std::function<BoxForm()> form, std::function<bool()> locked)
{
    new ClosedBoxGuard(box, std::move(form), std::move(locked));
}

void keepClosed(QLineEdit* box)
{
    // The cast below rests on the name alone, so no other direct child of a box may carry kName.
    if (QObject* guard = box->findChild<QObject*>(QLatin1String(ClosedBoxGuard::kName),
                                                  Qt::FindDirectChildrenOnly))
        static_cast<ClosedBoxGuard*>(guard)->keep();
}

BoxValidator::BoxValidator(QObject* parent, std::function<BoxForm()> form, Holder holder)
    : QValidator(parent), m_form(std::move(form)), m_holder(holder)
{
}

QValidator::State BoxValidator::validate(QString& text, int&) const
{
    State state = boxTextState(m_form(), text);
    // The program's own text, unedited, passes as unfinished, so that Qt checks the next edit:
    // Qt lets any edit of a text that did not pass stand. An edit marks the box modified before
    // Qt asks here; a text the program sets clears the mark.
    const auto* box = qobject_cast<const QLineEdit*>(parent());
    // The comparison with the box's own text tells the standing text from a proposed one. A stored
    // -3 in a whole box is eased to Intermediate; typing 7 offers -37 with the box marked
    // modified, which stays Invalid, and Qt keeps -3.
    if (state == Invalid && box && !box->isModified() && box->text() == text)
        state = Intermediate;
    // Comes after the easing above, so in a grid cell an unedited text the form refuses also ends
    // as Acceptable and reaches the grid's owner.
    return state == Intermediate && m_holder == Holder::GridCell ? Acceptable : state;
}

} // namespace vz::forms
