#pragma once

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace vz::test {

// Whether a box shows its text from the first character: a long name or batch scrolled to its
// end shows the tail, by which no one knows it.
inline bool showsItsStart(const QWidget* control)
{
    auto* edit = qobject_cast<QLineEdit*>(const_cast<QWidget*>(control));
    if (!edit)
        return true;
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // The character under the box's left edge, just inside it.
    return edit->cursorPositionAt(QPoint(contents.left() + 1, contents.center().y())) == 0;
}

} // namespace vz::test
