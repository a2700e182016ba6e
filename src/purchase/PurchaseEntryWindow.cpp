/*
 * Lays out a purchase entry window and ties its widgets to the PurchaseEntry that decides what
 * they show. The constructor makes the entry first, then the builders add header, grid, search
 * panel and footer to one main frame, with names by which the entry addresses the controls. List
 * rows, search grid rows and typed expiry months reach the entry through signals. Changes come
 * back through showOwnChange, which treats the texts and positions that need extra work here.
 * Captions, columns and optional controls follow the variant profile. open() has to come after
 * construction, as it runs the load and sets the timers.
 */
#include "purchase/PurchaseEntryWindow.h"

#include "data/KeyWidths.h"
#include "forms/ControlNames.h"
#include "forms/MonthPicker.h"
#include "forms/WholeBoxes.h"
#include "forms/WidgetBinding.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "purchase/PurchaseText.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace vz::purchase {

namespace {

// A company's name as long as the status bar's company panel shows whole.
const QString kLongCompanyName = QStringLiteral("SAMI PHARMACEUTICALS (PVT) LTD");

// Upper left corner of the grid's frame within the main frame. The headings sit 300 above it and
// the footer hangs below it, so moving the grid moves both.
constexpr int kGridTop = 1700;
constexpr int kGridLeft = 60;

// The widest figure a cell of the column shows where its length limit does not tell it: the
// item's code, the line's amount, the company's number, a quantity, an amount or the expiry
// month; none for a name or a batch.
QString widestInColumn(const GridColumn& column, Variant variant, const QWidget* cell)
{
    // These columns are settled before the length limit is looked at: code and line amount get a
    // widest text even with a limit, name and batch get none even without one.
    switch (column.cell) {
    case PCell::Code:
        return forms::widestItemCodeText();
    case PCell::Total: // the line's amount, whatever its figures
        return forms::widestAmountText();
    case PCell::Name:
    case PCell::Batch:
        return {};
    default:
        break;
    }
    // A limited column returns empty here, and buildGrid then skips holdWhole for its cells.
    if (column.maxLength > 0)
        return {};
    switch (column.cell) {
    case PCell::Cmp:
        return forms::widestNumberText();
    case PCell::Qty:
    case PCell::Bonus:
        return forms::widestQuantityText();
    case PCell::CoDisc: // discounts in percent
    case PCell::Disc:
        return forms::widestPercentText();
    // The price column holds the expiry month in the batch-expiry style, so its widest text is a
    // month there and an amount elsewhere.
    case PCell::Price:
        if (variant == Variant::BatchExpiry)
            return forms::widestMonthText(cell, QStringLiteral("MMM-yyyy"));
        return forms::widestAmountText();
    default:
        return forms::widestAmountText();
    }
}

} // namespace

// The entry is handed to adopt() and kept here as a plain reference. withAutosave runs while
// m_entry is still being initialised, so its hook may capture `this` but must not be called until
// the reference is bound.
PurchaseEntryWindow::PurchaseEntryWindow(AppSession& session, OptionTicks& ticks,
                                         const VariantProfile& profile, PurchaseHooks hooks,
                                         QWidget* parent)
    : forms::FormWindow(profile.windowName, QStringLiteral("Stock Entry  Form"), parent),
      m_profile(profile), m_entry(adopt(std::make_unique<PurchaseEntry>(
                              session, ticks, profile, withAutosave(std::move(hooks)))))
{
    auto* main =
        addControl(new QFrame, m_profile.mainFrame, this, 0, 0, 11900, 8800, forms::Filled);
    keepCentred(m_profile.mainFrame, Qt::Horizontal | Qt::Vertical);
    buildHeader(main);
    buildGrid(main);
    buildSearchPanel(main);
    buildFooter(main);
    // open() and the autosave hook set these timers running or stopped through runTimer, with the
    // same intervals: 1000 for `Timer2` and 10000 for `Timer1`.
    addTimer(QStringLiteral("Timer2"), 1000);
    addTimer(QStringLiteral("Timer1"), 10000);
    // Comes after the builders, when the named controls are all in place.
    seedScreenState();
}

PurchaseHooks PurchaseEntryWindow::withAutosave(PurchaseHooks hooks)
{
    // Wraps the caller's hook instead of replacing it: the old one is moved into `told` and called
    // first, then `Timer1` is set to what the entry reports at that moment.
    hooks.autosaveTimerChanged = [this, told = std::move(hooks.autosaveTimerChanged)] {
        if (told)
            told();
        runTimer(QStringLiteral("Timer1"), m_entry.autosaveRunning(), 10000);
    };
    // A progress hook given by the caller wins; `PBar` is the fallback. Its name is passed on
    // before buildFooter has added the bar.
    if (!hooks.autosaveProgress)
        hooks.autosaveProgress = progressBar(QStringLiteral("PBar"));
    return hooks;
}

void PurchaseEntryWindow::open()
{
    // The load goes first because autosaveRunning() is read after it. `Timer2` is started in any
    // case, `Timer1` only if the entry says so.
    m_entry.open();
    runTimer(QStringLiteral("Timer2"), true, 1000);
    runTimer(QStringLiteral("Timer1"), m_entry.autosaveRunning(), 10000);
}

void PurchaseEntryWindow::buildHeader(QWidget* main)
{
    auto* title = new QLabel(QStringLiteral("STOCK ADDITION FORM"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    addControl(title, QStringLiteral("Label2"), main, 3000, 60, 5900, 450, forms::Clickable);

    addControl(new QLabel(m_profile.supplierCodeCaption), QStringLiteral("Label11"), main, 60, 600,
               1400, 330);
    addControl(new QLineEdit, QStringLiteral("Text1"), main, 1500, 570, 1200, 360);
    addControl(new QPushButton(QStringLiteral("R")), QStringLiteral("Command3"), main, 2720, 570,
               360, 360, forms::NoFocus);
    addControl(new QLabel(m_profile.supplierNameCaption), QStringLiteral("Label12"), main, 3150,
               600, 1400, 330);
    addControl(new QLabel(m_profile.supplierNameCaption), QStringLiteral("Label13"), main, 4650,
               600, 4250, 330);
    auto* suppliers = new QListWidget;
    addControl(suppliers, QStringLiteral("List2"), main, 1500, 950, 4000, 2400, forms::Hidden);
    // Each change of the current row is reported, whether by mouse or key. showOwnChange blocks
    // the signal while it refills the list, so that a refill is not taken for a choice.
    connect(suppliers, &QListWidget::currentRowChanged, this,
            [this](int row) { m_entry.listRowChanged(QStringLiteral("List2"), row); });

    addControl(new QLabel(QStringLiteral("Card # :")), QStringLiteral("Label10"), main, 9000, 600,
               1500, 330);
    auto* cardNo = new QLineEdit(QStringLiteral("End"));
    cardNo->setMaxLength(kNumberKeyLength);
    addControl(cardNo, QStringLiteral("Text3"), main, 10500, 570, 900, 360);
    // Room is kept for the caption with the longest card number the box accepts: a limit of 6
    // would give "Card # : 999999".
    holdWhole(QStringLiteral("Label10"),
              QStringLiteral("Card # : ") + QString(cardNo->maxLength(), QLatin1Char('9')));
    addControl(new QCheckBox(m_profile.returnCaption), QStringLiteral("Check1"), main, 9000, 1000,
               2500, 330, forms::NoFocus);
}

void PurchaseEntryWindow::buildGrid(QWidget* main)
{
    // The headings over the columns; `Label7` is the one over the sale price, whose wording
    // changes while it shows a cost price.
    for (const GridColumn& c : m_profile.columns) {
        // Only the detailed style names its price heading, because only a named control can be
        // addressed later; the other headings get an empty name.
        const bool price = c.cell == PCell::Price && m_profile.variant == Variant::Detailed;
        auto* heading = new QLabel(c.heading);
        heading->setAlignment(Qt::AlignCenter);
        addControl(heading, price ? QStringLiteral("Label7") : QString(), main, kGridLeft + c.left,
                   kGridTop - 300, c.width, 280);
    }
    const int height = m_profile.gridFrameHeight;
    auto* frame = addControl(new QFrame, QStringLiteral("Frame1"), main, kGridLeft, kGridTop, 11840,
                             height, forms::Filled);
    // One edit per visible row and column, placed by row times rowPitch. The names built by
    // cellName are what the key and click handling resolves back into column and row, so both
    // sides must use the same scheme.
    for (int row = 0; row < kVisibleRows; ++row) {
        for (const GridColumn& c : m_profile.columns) {
            auto* edit = new QLineEdit;
            edit->setAlignment(c.alignment);
            // A limit of 0 means none is set, and Qt's own default stays.
            if (c.maxLength > 0)
                edit->setMaxLength(c.maxLength);
            edit->setFrame(false);
            // A click in a cell goes to the logic, which moves the cursor there.
            addControl(edit, cellName(c.cell, row), frame, c.left, row * m_profile.rowPitch,
                       c.width, m_profile.rowHeight,
                       forms::Clickable | forms::TabOnly |
                           (c.cell == PCell::Total ? forms::Amount : 0u));
            if (const QString widest = widestInColumn(c, m_profile.variant, edit);
                !widest.isEmpty())
                holdWhole(cellName(c.cell, row), widest);
        }
    }
    auto* companies = new QListWidget;
    addControl(companies, QStringLiteral("List1"), frame, 4621, 400, 3500, 2000, forms::Hidden);
    connect(companies, &QListWidget::currentRowChanged, this,
            [this](int row) { m_entry.listRowChanged(QStringLiteral("List1"), row); });
    if (m_profile.hasDatePicker) {
        auto* picker = new forms::MonthPicker;
        picker->setDisplayFormat(QStringLiteral("MMM-yyyy"));
        // The typed text is passed on as it stands; the entry judges it when Enter is pressed. The
        // position given below is only a start, since the picker is moved over the cursor's cell
        // whenever it is shown.
        connect(picker, &forms::MonthPicker::monthTyped, this,
                [this](const QString& text) { m_entry.expiryTyped(text); });
        addControl(picker, QStringLiteral("DTP"), frame, 9867, 0, 1300, m_profile.rowHeight,
                   forms::Hidden);
    }
}

void PurchaseEntryWindow::buildSearchPanel(QWidget* main)
{
    auto* panel = addControl(new QFrame, QStringLiteral("Frame7"), main, 360,
                             m_profile.searchPanelTop, 11000, 4600, forms::Filled | forms::Hidden);
    // The grid belongs to the entry's side and is only placed in this panel, so the entry can fill
    // it directly.
    FlexGrid& grid = m_entry.searchGrid();
    addControl(&grid, QStringLiteral("MSF"), panel, 0, 0, 11000, 3900);
    // The signal's first argument is the new row. Changes that arrive while the window is syncing
    // are not choices of the clerk and are dropped.
    connect(&grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!syncing())
            m_entry.gridRowChanged(row);
    });
    // The boxes stand side by side with a gap of 60: they start at 0, 1560, 6620 and 8830, and the
    // last ends at 10980, just inside the panel's 11000.
    int left = 0;
    for (const auto& [name, width] : {std::pair{"TxtCd", 1500}, std::pair{"txtName", 5000},
                                      std::pair{"txtSTP", 2150}, std::pair{"txtQty", 2150}}) {
        auto* box = new QLineEdit;
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        QFont f = box->font();
        f.setPointSize(14);
        f.setBold(true);
        box->setFont(f);
        addControl(box, QLatin1String(name), panel, left, 3950, width, 500);
        left += width + 60;
    }
}

void PurchaseEntryWindow::buildFooter(QWidget* main)
{
    // The whole footer is placed from this line, 100 below the grid's frame. A frame height of
    // 5000 would put it at 1700 + 5000 + 100 = 6800.
    const int top = kGridTop + m_profile.gridFrameHeight + 100;
    addControl(new QLabel(QStringLiteral("TOTAL:")), QStringLiteral("Label3"), main, 8500, top,
               1000, 330);
    addControl(new QLabel(QStringLiteral("0.00")), QStringLiteral("Label6"), main, 9700, top, 2100,
               330, forms::Amount);
    addControl(new QLabel(QStringLiteral("Items: 0")), QStringLiteral("Label4"), main, 60, top,
               1500, 330);
    addControl(new QLabel(m_profile.netBalanceCaption), QStringLiteral("Label14"), main, 8350,
               top + 400, 1250, 330);
    addControl(new QLabel(QStringLiteral("0")), QStringLiteral("Label5"), main, 9700, top + 400,
               2100, 330, forms::Amount);
    addControl(new QLabel(QStringLiteral("Paid:")), QStringLiteral("Label15"), main, 3400, top, 700,
               330);
    addControl(new QLineEdit(m_profile.paymentsText), QStringLiteral("Text2"), main, 4100, top,
               1300, 360);
    addControl(new QLabel(QStringLiteral("0")), QStringLiteral("Label8"), main, 5500, top, 2000,
               330, forms::Amount);
    addControl(new QLabel(QStringLiteral("Saved")), QStringLiteral("Label20"), main, 1700, top,
               1500, 330);

    // Keys, meanings and widths are matched by position, so a new key needs an entry in all three.
    const QStringList keys = {"F10", "F4", "F5", "F9", "F12", "Esc"};
    const QStringList meanings = {
        "Undo Changes in a row", "Save / Print", "Save", "Delete Row", "New", "Close Search"};
    // Each key with its meaning, as wide as the meaning's words.
    const int meaningWidths[] = {2150, 1350, 550, 1150, 450, 1300};
    // Each pair takes 460 for the key, the meaning's width and a gap of 150. F10 starts at 60, F4
    // at 60 + 460 + 2150 + 150 = 2820, and the last meaning ends at 10520.
    int at = 60;
    for (int k = 0; k < keys.size(); ++k) {
        addControl(new QLabel(keys[k]), forms::indexed(QStringLiteral("Lb1"), k), main, at,
                   top + 760, 450, 300);
        addControl(new QLabel(meanings[k]), forms::indexed(QStringLiteral("Lb2"), k), main,
                   at + 460, top + 760, meaningWidths[k], 300);
        at += 460 + meaningWidths[k] + 150;
    }

    struct Button {
        const char* name;
        QString caption;
    };
    // The names are those PurchaseEntry::clicked compares with, so renaming one here cuts its
    // button off from its action.
    std::vector<Button> buttons = {{"CmdSave", m_profile.saveCaption},
                                   {"CmdRestore", m_profile.restoreCaption},
                                   {"Command2", QStringLiteral("&Print")}};
    // Added before the close button, which thus stays last: it stands at 6960 without this button
    // and at 9260 with it.
    if (m_profile.hasSaleInvoiceButton)
        buttons.push_back({"Command4", QStringLiteral("Sale Inv")});
    buttons.push_back({"Command1", QStringLiteral("&Close")});
    int left = 60;
    for (const Button& b : buttons) {
        addControl(new QPushButton(b.caption), QLatin1String(b.name), main, left, top + 1100, 2200,
                   450, forms::NoFocus);
        left += 2300;
    }
    addControl(new QProgressBar, QStringLiteral("PBar"), main, 60, top + 1600, 11700, 250,
               forms::Hidden);

    // The last code, the company, the item's stock and the supplier's balance.
    addStatusBar(QStringLiteral("SB1"), main, 0, top + 1900, 330,
                 {{1440, QStringLiteral("Last Code")},
                  {2000, QStringLiteral("0"), forms::widestNumberText()},
                  {1440, QStringLiteral("Company")},
                  {2400, {}, kLongCompanyName},
                  {2000, {}, m_profile.stockPanelPrefix + forms::widestNumberText()},
                  {1300, QStringLiteral("Prev. Balance")},
                  {1200, {}, forms::widestWholeAmountText()}});
    // The label starts as "Items: 0" but grows with the count, so its room is reserved for the
    // widest number.
    holdWhole(QStringLiteral("Label4"), QStringLiteral("Items : ") + forms::widestNumberText());
}

// True means the change has been shown here in full; false leaves the showing to the form window,
// also after a position has been set below.
bool PurchaseEntryWindow::showOwnChange(const QString& name, QWidget* widget, ControlAspect aspect)
{
    // Panel names count from 1, so this is the fourth panel, the company's name.
    if (aspect == ControlAspect::Text && name == sb1(4)) {
        // A company's name shows from its start, and a name longer than the panel ends in "…".
        auto* panel = static_cast<QLabel*>(widget);
        // The full name is read from the entry's screen state, not from the panel, which may
        // already hold a shortened text.
        const QString text = m_entry.screen().text(name);
        panel->setText(panel->fontMetrics().elidedText(text, Qt::ElideRight,
                                                       panel->contentsRect().width() - 2));
        // The tooltip gives the full name when it was cut, and is emptied otherwise so that no
        // earlier company's name lingers.
        panel->setToolTip(panel->text() == text ? QString() : text);
        return true;
    }
    if (aspect == ControlAspect::Text) {
        // A pick list's text is the logic's list of entries, with its current row.
        auto* list = qobject_cast<QListWidget*>(widget);
        if (!list)
            return false;
        // Clearing, filling and selecting would each be able to emit currentRowChanged and call
        // listRowChanged in the middle of the refill.
        const QSignalBlocker blocker(list);
        list->clear();
        list->addItems(m_entry.listItems(name));
        // Set after the entries are in, since clear() drops the current row.
        list->setCurrentRow(m_entry.listRow(name));
        return true;
    }
    // Runs on showing, not on hiding. The cursor may have changed rows since the last time, so the
    // position is worked out anew.
    if (aspect == ControlAspect::Visible && m_entry.screen().control(name).visible) {
        if (name == QLatin1String("DTP"))
            placeOverCursorRow(name);
        if (name == QLatin1String("List1") && m_profile.variant == Variant::Short) {
            // The short window opens its company list just under the top of the cursor row's
            // cost cell.
            if (QWidget* cost = control(cellName(PCell::TP, m_entry.state().ScreenRow)))
                widget->move(widget->x(), cost->y() + twipsToPixels(40));
        }
    }
    return false;
}

void PurchaseEntryWindow::placeOverCursorRow(const QString& name)
{
    QWidget* widget = control(name);
    QWidget* cell = control(cellName(PCell::Price, m_entry.state().ScreenRow));
    // The picker and the cells share `Frame1` as parent, so the cell's position can be used
    // without conversion.
    if (widget && cell)
        widget->move(cell->pos());
}

} // namespace vz::purchase
