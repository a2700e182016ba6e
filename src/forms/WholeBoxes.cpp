#include "forms/WholeBoxes.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>

#include <algorithm>

namespace vz::forms {

namespace {

// A line edit draws its text this far in from each side of its contents.
constexpr int kTextInset = 2;
// The room a frame's border takes inside its edge.
constexpr int kBorder = 2;
// A box longer than this takes a text, not a number.
constexpr int kLongestNumber = 15;

// The frames that grow with what they hold: a group, a plain frame or panel of controls, but not
// a tab strip's page (its strip sizes it) nor the window.
bool grows(const QWidget* holder, const QWidget* window)
{
    if (holder == window || holder->isWindow() ||
        qobject_cast<const QStackedWidget*>(holder->parentWidget()))
        return false;
    const QMetaObject* meta = holder->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject ||
           qobject_cast<const QGroupBox*>(holder);
}

void widen(QWidget* widget, int by, const QWidget* window)
{
    QWidget* holder = widget->parentWidget();
    const QRect old = widget->geometry();
    widget->resize(old.width() + by, old.height());
    if (!holder)
        return;
    int right = 0;
    for (QObject* child : holder->children()) {
        auto* sibling = qobject_cast<QWidget*>(child);
        if (!sibling || sibling->isWindow())
            continue;
        const QRect at = sibling->geometry();
        const bool onItsLine = at.top() <= old.bottom() && at.bottom() >= old.top();
        if (sibling != widget && onItsLine && at.left() > old.right() - 1)
            sibling->move(at.left() + by, at.top());
        right = std::max(right, sibling->geometry().right());
    }
    // A frame grows to hold its controls inside its border.
    const int overflow = right + kBorder - (holder->width() - 1);
    if (overflow > 0 && grows(holder, window))
        widen(holder, overflow, window);
}

// The width a box draws its text in: inside its frame and its margins.
int textRoom(const QLineEdit* text)
{
    QStyleOptionFrame option;
    option.initFrom(text);
    option.lineWidth = text->hasFrame()
                           ? text->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, text)
                           : 0;
    const QRect contents =
        text->style()->subElementRect(QStyle::SE_LineEditContents, &option, text);
    const QMargins margins = text->textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kTextInset;
}

} // namespace

int dateRoomMissing(QDateEdit* picker)
{
    auto* text = picker->findChild<QLineEdit*>();
    if (!text)
        return 0;
    // The picker places its text box on a resize, which a hidden picker has not had yet.
    QResizeEvent resize(picker->size(), picker->size());
    QCoreApplication::sendEvent(picker, &resize);
    const QFontMetrics metrics(picker->font());
    int longest = 0;
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day <= 28; ++day) // every day of the week, two digits
            longest =
                std::max(longest, metrics.horizontalAdvance(
                                      QDate(2026, month, day).toString(picker->displayFormat())));
    }
    return std::max(0, longest - textRoom(text));
}

int numberRoomMissing(QLineEdit* box)
{
    if (!(box->alignment() & Qt::AlignRight) || box->maxLength() > kLongestNumber ||
        qobject_cast<QDateEdit*>(box->parentWidget()))
        return 0;
    const int needed = QFontMetrics(box->font()).horizontalAdvance(QString(box->maxLength(), '9'));
    return std::max(0, needed - textRoom(box));
}

int captionRoomMissing(QPushButton* button)
{
    // The caption as drawn: "&&" shows an ampersand, a single one marks the shortcut.
    QString caption;
    const QString text = button->text();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        caption += text.at(i);
    }
    if (caption.trimmed().isEmpty())
        return 0;
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    const int half = (metrics.averageCharWidth() + 1) / 2;
    const int needed = metrics.horizontalAdvance(caption) + 2 * half;
    return std::max(0, needed - contents.width());
}

void widenValueBoxes(QWidget* window)
{
    for (QDateEdit* picker : window->findChildren<QDateEdit*>()) {
        if (const int missing = dateRoomMissing(picker))
            widen(picker, missing, window);
    }
    for (QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (const int missing = numberRoomMissing(box))
            widen(box, missing, window);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (const int missing = captionRoomMissing(button))
            widen(button, missing, window);
    }
}

} // namespace vz::forms
