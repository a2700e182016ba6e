/*
 * Builds the widgets of one purchase card viewer from its `ViewerProfile` and hands their
 * behaviour to the `CardViewer` it owns. The constructor creates the logic first, then the outer
 * frame, then the header, rows and footer inside it, and seeds the screen state last. Window and
 * logic meet through control names, so a name given here must match the one the logic uses. Texts
 * of the row boxes come back from the logic's screen state through `showOwnChange`.
 */
#include "purchase/CardViewerWindow.h"

#include "data/KeyWidths.h"
#include "forms/ControlNames.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace vz::purchase {

using forms::indexed;

namespace {

// The characters of a name the name column shows as designed, in any room.
constexpr int kDesignedNameChars = 30;

// The widest text a box of the rows shows: the item's code, a name as long as the card takes,
// the line's amount, the company's number, the expiry month, a quantity or a price as the card's
// entry takes it, or an amount; none for a batch.
QString widestInBox(const ViewerBox& box, const ViewerProfile& profile, const QWidget* edit)
{
    // The text returned is a sample to measure, not one to show. An empty result makes `buildRows`
    // set no width rule for the box, as for a batch.
    switch (box.column) {
    case ViewCol::Code:
        return forms::widestItemCodeText();
    case ViewCol::Total:
        return forms::widestAmountText();
    case ViewCol::Name:
        // The column holds this much of a name as designed and widens into the room the window
        // leaves for the rest (buildRows).
        return forms::itemNameText(std::min(box.maxChars, kDesignedNameChars));
    case ViewCol::Batch:
        return {};
    case ViewCol::Cmp:
        return forms::widestNumberText();
    case ViewCol::Price:
        // With the expiry shown in the price column the sample is a month; otherwise the case
        // leaves the switch and is measured as a price below.
        if (profile.expiryInPrice)
            return forms::widestMonthText(edit, QStringLiteral("MMM-yyyy"));
        break;
    case ViewCol::Qty:
    case ViewCol::Bonus:
        // Quantities are sampled without decimals: a `maxChars` of 5 gives "99999", where a price
        // of the same length gives "99999.00".
        return QString(box.maxChars, QLatin1Char('9'));
    default:
        break;
    }
    // A price, tax or discount as the card takes it, shown with its decimals.
    return box.maxChars > 0 ? QString(box.maxChars, QLatin1Char('9')) + QStringLiteral(".00")
                            : forms::widestAmountText();
}

// These measures are in twips, like the profile's box widths. The headings end at 1620 + 300 =
// 1920, which leaves 30 above the rows.
constexpr int kViewerWidth = 12200;
constexpr int kRowsLeft = 100;
constexpr int kRowsTop = 1950;

QFont arial(double pointSize, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// A heading's font is the largest up to 9 points that fits it over its column.
QFont headingFont(const QString& heading, int widthPixels)
{
    // The size falls by a quarter point at a time, at most 16 steps from 9 to 5, and 2 pixels of
    // the column are kept free. At 5 points the loop stops even if the heading is still too wide.
    QFont font = arial(9, false);
    while (font.pointSizeF() > 5 && QFontMetrics(font).horizontalAdvance(heading) > widthPixels - 2)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

} // namespace

CardViewerWindow::CardViewerWindow(AppSession& session, const ViewerProfile& profile,
                                   CardViewerHooks hooks, QWidget* parent)
    : forms::FormWindow(profile.windowName, QStringLiteral("Stock Card"), parent),
      m_profile(profile),
      m_viewer(adopt(std::make_unique<CardViewer>(session, profile, withWindow(std::move(hooks)))))
{
    setAutoFillBackground(true);
    // The 1200 below the rows is the room `buildFooter` fills, so the two must change together.
    const int height = kRowsTop + CardViewer::kVisibleRows * m_profile.rowPitch + 1200;
    auto* main = addControl(new QFrame, QStringLiteral("frmMn"), this, 0, 0, kViewerWidth, height,
                            forms::Filled);
    keepCentred(QStringLiteral("frmMn"));
    buildHeader(main);
    buildRows(main);
    buildFooter(main);
    seedScreenState();
}

// Fills in only the hooks the caller left empty, so a caller's own `hide` or `close` wins; `print`
// passes through as given. The lambdas capture this window while it is still being constructed, so
// they may run only once it is built and while it lives.
CardViewerHooks CardViewerWindow::withWindow(CardViewerHooks hooks)
{
    if (!hooks.hide)
        hooks.hide = [this] {
            hideWindow();
        };
    if (!hooks.close)
        hooks.close = [this] {
            closeWindow();
        };
    return hooks;
}

void CardViewerWindow::buildHeader(QWidget* main)
{
    auto* title = new QLabel(m_profile.title);
    title->setAlignment(Qt::AlignCenter);
    title->setFont(arial(16, true));
    addControl(title, QStringLiteral("Label5"), main, 4000, 60, 4200, 450);

    addControl(new QLabel(QStringLiteral("Enter Card No")), indexed(QStringLiteral("Label6"), 0),
               main, 120, 660, 1500, 330);
    auto* cardNo = new QLineEdit;
    cardNo->setMaxLength(kNumberKeyLength);
    cardNo->setAlignment(Qt::AlignCenter);
    cardNo->setFont(arial(12, true));
    // Room for the ten digits of the widest card number.
    addControl(cardNo, QStringLiteral("TxtCNo"), main, 1650, 600, 1500, 420);
    addControl(new QCheckBox(QStringLiteral("Show Perchase Return    (F7)")),
               QStringLiteral("Check1"), main, 3300, 640, 3500, 360,
               forms::NoFocus | forms::Filled);

    addControl(new QLabel(QStringLiteral("Crd #")), QStringLiteral("Label20"), main, 6900, 660, 700,
               330);
    auto* number = new QLabel(QStringLiteral("Crd"));
    number->setFont(arial(10, true));
    // This label's name comes from the profile, so code that looks it up must ask the profile too.
    addControl(number, m_profile.cardNoLabel, main, 7650, 660, 1300, 330);
    addControl(new QLabel(QStringLiteral("Date")), QStringLiteral("Label18"), main, 9100, 660, 600,
               330);
    addControl(new QLabel(QStringLiteral("Date")), QStringLiteral("Label14"), main, 9750, 660, 2250,
               330);

    addControl(new QLabel(QStringLiteral("Supplier ")), QStringLiteral("Label3"), main, 120, 1140,
               1000, 330);
    addControl(new QLabel(QStringLiteral(" ")), QStringLiteral("Label1"), main, 1150, 1140, 6900,
               330);
    // The second `Label6` exists only for the search picker, and `DTP` is absent when the profile
    // has no picker. Code that reaches for either must allow for that.
    if (m_profile.datePicker == ViewerDatePicker::Search)
        addControl(new QLabel(QStringLiteral("Enter Date")), indexed(QStringLiteral("Label6"), 1),
                   main, 8300, 1140, 1200, 330);
    if (m_profile.datePicker != ViewerDatePicker::None) {
        auto* picker = new QDateEdit;
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
        addControl(picker, QStringLiteral("DTP"), main, 9550, 1100, 2000, 400);
    }
}

void CardViewerWindow::buildRows(QWidget* main)
{
    // The headings `Label7`, each over its column.
    for (int k = 0; k < int(m_profile.boxes.size()); ++k) {
        const ViewerBox& box = m_profile.boxes[k];
        auto* heading = new QLabel(box.heading);
        heading->setAlignment(Qt::AlignCenter);
        heading->setFont(headingFont(box.heading, twipsToPixels(box.width)));
        // Headings are children of the main frame, so they add `kRowsLeft`, while the boxes below
        // sit in `Frame1` and use `box.left` alone. A box at 600 has its heading at 700.
        addControl(heading, indexed(QStringLiteral("Label7"), k), main, kRowsLeft + box.left, 1620,
                   box.width, 300);
    }

    auto* frame =
        addControl(new QFrame, QStringLiteral("Frame1"), main, kRowsLeft, kRowsTop, rowsWidth(),
                   CardViewer::kVisibleRows * m_profile.rowPitch, forms::Filled);
    for (int row = 0; row < CardViewer::kVisibleRows; ++row) {
        for (const ViewerBox& box : m_profile.boxes) {
            auto* edit = new QLineEdit;
            edit->setAlignment(box.alignment);
            edit->setFont(arial(box.font.pointSize, box.font.bold));
            edit->setFrame(false);
            addControl(edit, indexed(box.array, row), frame, box.left, row * m_profile.rowPitch,
                       box.width, m_profile.rowHeight,
                       forms::ReadOnly | (box.clickable ? forms::Clickable : 0u));
            // The box is added first because `holdWhole` refers to it by its control name.
            if (const QString widest = widestInBox(box, m_profile, edit); !widest.isEmpty())
                holdWhole(indexed(box.array, row), widest);
        }
    }
    // Runs once for the name column, after its boxes exist in every row. With a `maxChars` of 50,
    // the boxes hold 30 characters as designed and widen towards 50.
    for (const ViewerBox& box : m_profile.boxes) {
        if (box.column == ViewCol::Name)
            widenIntoRoom(QStringLiteral("frmMn"), box.array, forms::itemNameText(box.maxChars));
    }
}

// Takes the furthest right edge, so the profile's boxes may come in any order, and adds the gap
// between rows as a right margin. An edge at 11000 with a pitch of 360 and a height of 330 gives
// 11030.
int CardViewerWindow::rowsWidth() const
{
    int right = 0;
    for (const ViewerBox& box : m_profile.boxes)
        right = std::max(right, box.left + box.width);
    return right + (m_profile.rowPitch - m_profile.rowHeight);
}

bool CardViewerWindow::showOwnChange(const QString& name, QWidget* widget,
                                     forms::ControlAspect aspect)
{
    // A row box shows the start of a text longer than it is wide.
    auto* box = qobject_cast<QLineEdit*>(widget);
    // Only text changes of line edits directly inside `Frame1` are handled here; `false` leaves
    // the rest, the card number box included, to the usual handling.
    if (aspect != forms::ControlAspect::Text || !box || box->parentWidget() != control("Frame1"))
        return false;
    // Without the blocker, `setText` would emit `textChanged` for a change that came from the
    // logic itself. It also leaves the cursor at the end, which would scroll a long text to its
    // tail, hence the move to 0.
    const QSignalBlocker quiet(box);
    box->setText(m_viewer.screen().text(name));
    box->setCursorPosition(0);
    return true;
}

void CardViewerWindow::buildFooter(QWidget* main)
{
    // With a pitch of 360 the rows end at 1950 + 4320 = 6270 and the footer starts at 6420. The
    // buttons then end at 7370, 100 above the frame's bottom edge at 7470.
    const int top = kRowsTop + CardViewer::kVisibleRows * m_profile.rowPitch + 150;
    addControl(new QLabel(QStringLiteral("0")), QStringLiteral("Label13"), main, 120, top, 1000,
               360);
    addControl(new QLabel(QStringLiteral("TOTAL :")), QStringLiteral("Label11"), main, 7400, top,
               1200, 360);
    auto* total = new QLabel(QStringLiteral("0.00"));
    total->setFont(arial(12, true));
    total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    addControl(total, QStringLiteral("Label12"), main, 8650, top, 3300, 360, forms::Amount);
    addControl(new QPushButton(QStringLiteral("&Print")), QStringLiteral("Command3"), main, 120,
               top + 500, 1600, 450, forms::NoFocus);
    addControl(new QPushButton(QStringLiteral("&Close")), QStringLiteral("Command2"), main, 1900,
               top + 500, 1600, 450, forms::NoFocus);
}

} // namespace vz::purchase
