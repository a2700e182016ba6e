/*
 * Describes the three card viewers as data: which boxes a row has, where they stand, which column
 * of the line array each shows, and a few switches for how lines are filled. As with the entry
 * windows, the detailed viewer is the base that the others copy and then change. Each box is made
 * by viewerBox, which also settles whether it takes a click. viewerProfileFor builds the profiles
 * once and returns references that stay valid until the program ends.
 */
#include "purchase/ViewerProfile.h"

namespace vz::purchase {

// Compares names by case, and the detailed viewer spells two of its arrays with a small "t"
// (`txt12`, `txt13`). A name to look up must be spelt as in that viewer's own list; otherwise the
// result is null. The pointer is good as long as the profile's boxes stay unchanged.
const ViewerBox* ViewerProfile::box(const QString& array) const
{
    for (const ViewerBox& b : boxes) {
        if (b.array == array)
            return &b;
    }
    return nullptr;
}

namespace {

constexpr Qt::Alignment kViewCentre = Qt::AlignHCenter | Qt::AlignVCenter;
constexpr Qt::Alignment kViewLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kViewRight = Qt::AlignRight | Qt::AlignVCenter;

// A click on the boxes Txt1 to Txt10 sends the focus back to the current row; the others
// take no click.
bool takesClick(const QString& array)
{
    static const QStringList clickable = {"Txt1", "Txt2", "Txt3", "Txt4", "Txt5",
                                          "Txt6", "Txt7", "Txt8", "Txt9", "Txt10"};
    return clickable.contains(array);
}

// Derives the click flag from the array's name, so the tables below don't state it and a renamed
// array may change it.
ViewerBox viewerBox(const char* array, const char* heading, int column, int left, int width,
                    Qt::Alignment alignment, int maxChars, ViewerFont font)
{
    const QString name = QString::fromLatin1(array);
    return {name,
            QString::fromLatin1(heading),
            column,
            left,
            width,
            alignment,
            maxChars,
            font,
            takesClick(name)};
}

// Like the entry window's base, this gives each plain field a value, which the other two viewers
// inherit unless they set their own.
ViewerProfile detailedViewer()
{
    const ViewerFont big{12, false};
    const ViewerFont small{11.25, false};
    ViewerProfile p;
    p.variant = Variant::Detailed;
    p.windowName = QStringLiteral("StCard");
    p.title = QStringLiteral(" STOCK VIEW");
    // The order of the boxes is their order on screen, not that of the line array: `Txt11` stands
    // third but shows ViewCol::Batch, column 11.
    p.boxes = {
        viewerBox("Txt1", "Code", ViewCol::Code, 0, 870, kViewLeft, 7, big),
        viewerBox("Txt2", "Name", ViewCol::Name, 890, 2730, kViewLeft, 50, big),
        viewerBox("Txt11", "Batch No", ViewCol::Batch, 3630, 1240, kViewLeft, 0, small),
        viewerBox("txt13", "Cmp", ViewCol::Cmp, 4890, 510, kViewCentre, 0, small),
        viewerBox("Txt10", "Retail", ViewCol::Retail, 5420, 810, kViewRight, 7, small),
        viewerBox("Txt9", "CDisc", ViewCol::CoDisc, 6240, 540, kViewRight, 6, small),
        viewerBox("Txt3", "TP", ViewCol::TP, 6800, 780, kViewRight, 7, small),
        viewerBox("Txt4", "Qty", ViewCol::Qty, 7590, 525, kViewRight, 8, small),
        viewerBox("Txt7", "Bon", ViewCol::Bonus, 8130, 360, kViewCentre, 4, small),
        viewerBox("txt12", "Stax", ViewCol::Tax, 8500, 570, kViewRight, 0, small),
        viewerBox("Txt5", "Disc", ViewCol::Disc, 9090, 570, kViewRight, 5, small),
        viewerBox("Txt8", "S.Price", ViewCol::Price, 9670, 870, kViewRight, 7, small),
        viewerBox("Txt6", "Item Total", ViewCol::Total, 10560, 1230, kViewRight, 9, {11.25, true}),
    };
    p.rowPitch = 405;
    p.rowHeight = 390;
    p.cardNoLabel = QStringLiteral("Label2");
    p.clearedCardNo = QString();
    p.datePicker = ViewerDatePicker::None;
    p.fillsExpiry = false;
    p.expiryInPrice = false;
    p.costInTP = false;
    p.cdiscAsStored = false;
    return p;
}

// Keeps the title, the cleared card number and the settings for cost and discount from the
// detailed viewer.
ViewerProfile batchExpiryViewer()
{
    const ViewerFont f{9.75, true};
    ViewerProfile p = detailedViewer();
    p.variant = Variant::BatchExpiry;
    p.windowName = QStringLiteral("StCardEx");
    // The left edges repeat those of the batch-expiry entry window, and so do the widths except
    // the total's, 1005 against 960. They are written out separately, so a column moved there has
    // to be moved here too.
    p.boxes = {
        viewerBox("Txt1", "Code", ViewCol::Code, 0, 900, kViewCentre, 7, f),
        viewerBox("Txt2", "Name", ViewCol::Name, 910, 2580, kViewLeft, 50, f),
        viewerBox("Txt11", "Batch No", ViewCol::Batch, 3514, 1095, kViewLeft, 0, f),
        viewerBox("Txt13", "Cmp", ViewCol::Cmp, 4621, 510, kViewCentre, 0, f),
        viewerBox("Txt10", "Retail", ViewCol::Retail, 5143, 780, kViewCentre, 7, f),
        viewerBox("Txt9", "Cp Dis", ViewCol::CoDisc, 5935, 630, kViewCentre, 6, f),
        viewerBox("Txt3", "TP", ViewCol::TP, 6587, 810, kViewRight, 7, f),
        viewerBox("Txt4", "Qty", ViewCol::Qty, 7410, 630, kViewRight, 8, f),
        viewerBox("Txt7", "Bon", ViewCol::Bonus, 8051, 480, kViewCentre, 4, f),
        viewerBox("Txt12", "STax", ViewCol::Tax, 8550, 630, kViewRight, 6, f),
        viewerBox("Txt5", "Disc", ViewCol::Disc, 9190, 660, kViewRight, 5, f),
        viewerBox("Txt8", "Expiry", ViewCol::Price, 9867, 990, kViewRight, 0, {9, false}),
        viewerBox("Txt6", "Item Total", ViewCol::Total, 10880, 1005, kViewRight, 9, f),
    };
    p.rowPitch = 300;
    p.rowHeight = 285;
    p.cardNoLabel = QStringLiteral("Label16");
    p.datePicker = ViewerDatePicker::Idle;
    p.fillsExpiry = true;
    // Belongs with the "Expiry" heading of `Txt8` above: that box shows ViewCol::Price, which is
    // column 7. Changing one without the other would put a heading over the wrong values.
    p.expiryInPrice = true;
    return p;
}

// Has no boxes for batch, retail, tax or the two discounts; the room goes mostly to the name.
ViewerProfile shortViewer()
{
    const ViewerFont f{11.25, true};
    ViewerProfile p = detailedViewer();
    p.variant = Variant::Short;
    p.windowName = QStringLiteral("ShStCard");
    p.title = QStringLiteral("PURCH.VIEW");
    // Each box after the previous one with a small gap.
    const struct {
        const char* array;
        const char* heading;
        int column;
        int width;
        int gap;
        Qt::Alignment alignment;
        int maxChars;
        ViewerFont font;
    } design[] = {{"Txt1", "Code", ViewCol::Code, 900, 0, kViewCentre, 7, {12, true}},
                  {"Txt2", "Name", ViewCol::Name, 4560, 20, kViewLeft, 50, f},
                  {"Txt13", "Cmp", ViewCol::Cmp, 630, 10, kViewCentre, 0, {9.75, true}},
                  {"Txt3", "Cost P", ViewCol::TP, 1170, 20, kViewRight, 7, f},
                  {"Txt4", "Qty", ViewCol::Qty, 990, 10, kViewRight, 8, f},
                  {"Txt7", "Bon", ViewCol::Bonus, 705, 10, kViewCentre, 4, f},
                  {"Txt8", "Sale. Price", ViewCol::Price, 1080, 20, kViewRight, 7, f},
                  {"Txt6", "Item Total", ViewCol::Total, 1320, 20, kViewRight, 9, f}};
    // The copy brought along the thirteen detailed boxes; without this the short ones would be
    // added after them, and box() would find the old ones first.
    p.boxes.clear();
    int left = 0;
    int previousWidth = 0;
    for (const auto& d : design) {
        // Code stands at 0, Name at 0 + 900 + 20 = 920, Cmp at 920 + 4560 + 10 = 5490, and so on
        // up to the total at 10145, which ends at 11465.
        left += previousWidth + d.gap;
        p.boxes.push_back(viewerBox(d.array, d.heading, d.column, left, d.width, d.alignment,
                                    d.maxChars, d.font));
        previousWidth = d.width;
    }
    // A pitch of 375 with a height of 360 leaves 15 between rows, as in the detailed and
    // batch-expiry viewers.
    p.rowPitch = 375;
    p.rowHeight = 360;
    p.clearedCardNo = QStringLiteral(" ");
    p.datePicker = ViewerDatePicker::Search;
    p.costInTP = true;
    // Concerns column 8 of the line array; this viewer has no box that shows it.
    p.cdiscAsStored = true;
    return p;
}

} // namespace

const ViewerProfile& viewerProfileFor(Variant variant)
{
    // The order must match the indexes in the switch below, since nothing ties an entry to its own
    // variant field.
    static const ViewerProfile profiles[] = {detailedViewer(), batchExpiryViewer(), shortViewer()};
    switch (variant) {
    case Variant::Detailed:
        return profiles[0];
    case Variant::BatchExpiry:
        return profiles[1];
    case Variant::Short:
        return profiles[2];
    }
    return profiles[0];
}

} // namespace vz::purchase
