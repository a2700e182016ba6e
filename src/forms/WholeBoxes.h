#pragma once

#include <QList>
#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

namespace vz::forms {

// The widest values the controls hold: an amount of twelve digits with its decimals, the same
// in whole units, a whole number or code of six digits, and an entry of a list box of codes (the
// widest code, the gap, and the name every such list holds under code 0).
QString widestAmountText();
QString widestWholeAmountText();
QString widestNumberText();
QString widestCodeEntry();
// The widest item code a document line shows (the thirteen digits of a scanned bar code), the
// widest quantity (the largest a line takes) and the widest discount in percent.
QString widestItemCodeText();
QString widestQuantityText();
QString widestPercentText();
// An item name of `length` characters in the capitals the names are kept in.
QString itemNameText(int length);
// The widest month of a year as `format` shows it in `control`'s font.
QString widestMonthText(const QWidget* control, const QString& format);

// The widest text a control shows, or empty for one that shows no figure: the one its window
// names, else as many digits as a short box takes (its maximum length), else the widest amount
// or number by its flags.
QString widestText(const QWidget* control);

// The pixels a date picker lacks to show the longest date its display format gives (a month's
// name, a day's name, two-digit days), 0 when it has the room.
int dateRoomMissing(QDateEdit* picker);

// The pixels a box, a label or a list box lacks to show its widest text whole, 0 when it has the
// room or shows no figure.
int valueRoomMissing(QWidget* control);
// The pixels a box, a label or a list box lacks to show `text` whole.
int roomMissing(QWidget* control, const QString& text);

// The pixels a push button lacks to show its caption with half a character's room on each side.
int captionRoomMissing(QPushButton* button);

// Widens `widget` by `by` pixels: what lies right of it on its line moves right with it, and the
// frames that hold it widen as far as they must (a tab strip's page and the window itself take
// their size from their holder).
void widenInPlace(QWidget* widget, int by, const QWidget* window);
// Widens the boxes `cells`, a column of a document's rows, by `by` pixels: what stands right of
// the column beside any of its rows moves right once, and the frames that hold it widen.
void widenColumn(const QList<QWidget*>& cells, int by, const QWidget* window);
// Widens the boxes `cells`, a column of a document's rows, by `by` pixels, or narrows them for a
// negative `by`: what stands right of the column beside its rows moves with it, the frame of the
// rows widens or narrows with it and the headings over the columns stay over them.
void resizeColumn(const QList<QWidget*>& cells, int by, QWidget* window);
// A frame that grows with what it holds widens to hold its controls inside its border.
void growToHold(QWidget* holder, const QWidget* window);

// The windows place their controls in twips designed for another font: a date picker, a box, a
// label or a list box of the window `window` too narrow for its widest value, or a button too
// narrow for its caption, is widened; the boxes of a document's rows (control arrays standing in
// one column) widen together, as a column; a status bar's panels take room from its blank ones;
// the headings over the columns of boxes move with their columns.
void widenValueBoxes(QWidget* window);

} // namespace vz::forms
