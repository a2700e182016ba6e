#pragma once

class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vz::forms {

// The pixels a date picker lacks to show the longest date its display format gives (a month's
// name, a day's name, two-digit days), 0 when it has the room.
int dateRoomMissing(QDateEdit* picker);

// The pixels a right-aligned number box lacks to show as many digits as it takes (its maximum
// length), 0 when it has the room or is no such box.
int numberRoomMissing(QLineEdit* box);

// The pixels a push button lacks to show its caption with half a character's room on each side.
int captionRoomMissing(QPushButton* button);

// The windows place their boxes in twips designed for another font: a date picker or a number
// box too narrow for its widest value, or a button too narrow for its caption, of the window
// `window` too narrow for its widest value is widened, what lies right of it on its line moves
// right with it, and the frames that hold it widen as far as they must (a tab strip's page and the
// window itself take their size from their holder).
void widenValueBoxes(QWidget* window);

} // namespace vz::forms
