#pragma once

#include "purchase/VariantProfile.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <vector>

namespace vz::purchase {

// Columns of a card viewer's line array.
namespace ViewCol {
enum : int {
    Code = 0,
    Name,
    TP, // the unit cost in the short viewer
    Qty,
    Disc,
    Total,
    Bonus,
    Price, // the expiry month in the batch-expiry viewer
    CoDisc,
    Retail,
    CardNo,
    Batch,
    Party,
    Tax,
    Cmp,
    Count
};
} // namespace ViewCol

struct ViewerFont {
    double pointSize;
    bool bold;
};

// One box of a viewer row: its control array, its heading, the line array column it shows,
// where it stands, and the most characters it shows (0: no limit).
struct ViewerBox {
    QString array;
    QString heading;
    int column;
    int left;
    int width;
    Qt::Alignment alignment;
    int maxChars;
    ViewerFont font;
    bool clickable; // a click sends the focus back to the current line's row
};

// What the card viewer's date picker `DTP` does.
enum class ViewerDatePicker {
    None,
    Idle,   // it sits there and does nothing
    Search, // Change opens the chosen day's last card; Click clears the view
};

// Everything in which the three card viewers differ, as data.
struct ViewerProfile {
    Variant variant;
    QString windowName;           // `StCard`, `StCardEx`, `ShStCard`
    QString title;                // `Label5`
    std::vector<ViewerBox> boxes; // left to right
    int rowPitch;
    int rowHeight;
    QString cardNoLabel;   // the label that shows the card number
    QString clearedCardNo; // what the view's clearing leaves in it
    ViewerDatePicker datePicker;
    bool fillsExpiry;   // a line without an expiry shows (and prints) one half a year on
    bool expiryInPrice; // column 7 holds the expiry month instead of the sale price
    bool costInTP;      // column 2 holds the unit cost `Per` instead of `TP`
    bool cdiscAsStored; // column 8 holds `cdisc` as stored

    const ViewerBox* box(const QString& array) const;
};

const ViewerProfile& viewerProfileFor(Variant variant);

} // namespace vz::purchase
