/*
 * Pairs captions with the boxes under them by position when constructed, then moves each caption
 * by as much as its box's edges have moved since. All places are compared in window coordinates,
 * because a caption and its box may have different parents. Construction must come before the
 * boxes are widened, since the places taken then are the base for every later shift. The pairs
 * hold plain pointers, so the window's controls must outlive this object.
 */
#include "forms/ColumnHeadings.h"

#include "forms/StatusBars.h"
#include "forms/WholeBoxes.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

namespace vz::forms {

namespace {

QRect placeIn(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

bool isOwnControl(const QWidget* widget)
{
    return !widget->objectName().isEmpty() &&
           !widget->objectName().startsWith(QLatin1String("qt_"));
}

// The boxes a heading can stand over: text boxes, list boxes and date pickers of the window's
// own.
bool isColumn(const QWidget* widget)
{
    if (!isOwnControl(widget))
        return false;
    // The text field inside a spin box, date picker or editable list box is a line edit too. Left
    // in, it would count as a second column in the same place as its owner.
    if (qobject_cast<const QLineEdit*>(widget)) {
        const QWidget* parent = widget->parentWidget();
        return !qobject_cast<const QAbstractSpinBox*>(parent) &&
               !qobject_cast<const QComboBox*>(parent);
    }
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QDateEdit*>(widget);
}

Qt::Alignment horizontalAlignment(const QLabel* label)
{
    // Resolves leading alignment to a real left or right, so that testing for AlignRight also
    // works for a right-to-left label.
    return QStyle::visualAlignment(label->layoutDirection(), label->alignment()) &
           Qt::AlignHorizontal_Mask;
}

// Where a caption's middle lies across its label, in the label's coordinates.
int captionMiddle(const QLabel* label)
{
    const int margin = label->margin();
    const QRect inner = label->contentsRect().adjusted(margin, 0, -margin, 0);
    // A caption too long for its label counts only as wide as the label's inside. With an inside
    // from 10 to 109 and a text 40 wide, the middle is 30 aligned left, 60 centred and 89 aligned
    // right.
    const int width =
        std::min(inner.width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
    const Qt::Alignment align = horizontalAlignment(label);
    if (align & Qt::AlignHCenter)
        return inner.left() + inner.width() / 2;
    if (align & Qt::AlignRight)
        return inner.right() - width / 2;
    return inner.left() + width / 2;
}

bool isArrayElement(const QWidget* widget)
{
    return widget->objectName().endsWith(QLatin1Char(')')) &&
           widget->objectName().contains(QLatin1Char('('));
}

// Whether the label can head the box: not a cell beside the boxes of a document's rows (a label
// of a control array in their frame), and both shown together: a frame the window shows on its
// own over the others holds both or neither.
bool canHead(const QLabel* label, const QWidget* column, const QWidget* window)
{
    if (isArrayElement(label) && isArrayElement(column) &&
        label->parentWidget() == column->parentWidget())
        return false;
    // The walk ends below the window, whose own hidden state concerns both controls alike.
    for (const QWidget* up = label->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (up->isHidden() && !up->isAncestorOf(column))
            return false;
    }
    for (const QWidget* up = column->parentWidget(); up && up != window; up = up->parentWidget()) {
        if (up->isHidden() && !up->isAncestorOf(label))
            return false;
    }
    return true;
}

} // namespace

ColumnHeadings::ColumnHeadings(QWidget* window) : m_window(window)
{
    QList<QWidget*> columns;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (isColumn(widget))
            columns << widget;
    }
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Rich text is passed over because captionMiddle measures the text as plain characters,
        // markup included.
        if (label->text().trimmed().isEmpty() || Qt::mightBeRichText(label->text()) ||
            isStatusPanel(label))
            continue;
        const QRect at = placeIn(label, window);
        const int middle = at.left() + captionMiddle(label);
        // The nearest box right under the caption, one the window shows before one it hides.
        QWidget* heads = nullptr;
        QRect headsAt;
        for (QWidget* column : std::as_const(columns)) {
            const QRect place = placeIn(column, window);
            // bottom() is the last pixel row inside the label, hence the 1: a label from 10 to 29
            // and a box starting at 30 have a gap of 0. For that label, 20 high, gaps from -1 to
            // 10 are accepted.
            const int gap = place.top() - at.bottom() - 1;
            if (gap < -1 || gap > at.height() / 2 || middle < place.left() ||
                middle > place.right() || !canHead(label, column, window))
                continue;
            const auto rank = [&](const QWidget* w, const QRect& r) {
                return std::pair(w->isHidden(), r.top());
            };
            // False sorts before true, so a shown box wins over a hidden one even when it lies
            // lower. On a full tie the box found first stays.
            if (!heads || rank(column, place) < rank(heads, headsAt)) {
                heads = column;
                headsAt = place;
            }
        }
        if (heads)
            m_headings << Heading{label, heads, at, headsAt};
    }
}

void ColumnHeadings::keepOverColumns() const
{
    for (const Heading& h : m_headings) {
        const QRect column = placeIn(h.column, m_window);
        // If a box goes from 100..199 to 100..249, the left edge moved 0 and the right 50: a
        // spanning heading grows by 50, a centred one moves 25, a right-aligned one 50 and a
        // left-aligned one stays.
        const int leftMoved = column.left() - h.columnAt.left();
        const int rightMoved = column.right() - h.columnAt.right();
        QRect target = h.labelAt;
        const bool spans = std::abs(h.labelAt.left() - h.columnAt.left()) <= 1 &&
                           std::abs(h.labelAt.right() - h.columnAt.right()) <= 1;
        const Qt::Alignment align = horizontalAlignment(h.label);
        if (spans) {
            target.setLeft(target.left() + leftMoved);
            target.setRight(target.right() + rightMoved);
        } else if (align & Qt::AlignHCenter) {
            target.translate((leftMoved + rightMoved) / 2, 0);
        } else if (align & Qt::AlignRight) {
            target.translate(rightMoved, 0);
        } else {
            target.translate(leftMoved, 0);
        }
        QWidget* holder = h.label->parentWidget();
        // The target is in window coordinates but setGeometry takes the parent's, so the parent's
        // offset is subtracted.
        h.label->setGeometry(target.translated(-holder->mapTo(m_window, QPoint(0, 0))));
        growToHold(holder, m_window);
    }
}

} // namespace vz::forms
