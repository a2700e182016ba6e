// The purchase card print of the entry windows and the card viewers: the layout tables, the
// print buffer and the text road.

#include "printing/CardPrint.h"

#include "data/AppSession.h"
#include "data/Database.h"
#include "data/OptionTicks.h"
#include "data/RowInserts.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/Value.h"
#include "platform/RawPort.h"
#include "printing/InvoicePrinter.h"
#include "printing/InvoiceTextBlocks.h"
#include "printing/TextPage.h"
#include "printing/TextPorts.h"
#include "printing/TextWriter.h"
#include "printing/ViewedCard.h"

#include <cmath>

namespace vz::printing {

namespace {

// What a row of a card layout table asks of the ticks.
enum class CardTick { BatchExp, Smart, Fullpage, Thermal, Always };

// One row of a window's layout table: the first row whose tick is set (and, for `storedOnly`,
// whose card is stored) chooses the layout.
struct CardLayoutRow {
    CardTick tick;
    bool storedOnly;
    DocumentMember member;
    bool shortForm;
    int kind; // the document kind passed; the thermal layout always gets 1
};

// Order decides, since chooseCardLayout takes the first row that fits. The stored-only Always row
// ends the search for a stored card, so the two rows under it serve only a card still being
// entered. With Thermal alone ticked, a stored card gets PurchaseThermal, while an unsaved one
// skips the stored-only rows and ends on Full.
constexpr CardLayoutRow kEntryCardRows[] = {
    {CardTick::BatchExp, false, DocumentMember::BatchExp, false, 3},
    {CardTick::Smart, false, DocumentMember::Smart, false, 3},
    {CardTick::Fullpage, true, DocumentMember::Full2, false, 3},
    {CardTick::Thermal, true, DocumentMember::PurchaseThermal, false, 3},
    {CardTick::Always, true, DocumentMember::Full, false, 3},
    {CardTick::Fullpage, false, DocumentMember::Full2, false, 3},
    {CardTick::Always, false, DocumentMember::Full, false, 3},
};

// The short entry window prints an unsaved card on the short full-page layout when "Full Page"
// is ticked, else on the thermal layout or the full layout with its own supplier.
constexpr CardLayoutRow kShortEntryCardRows[] = {
    {CardTick::Smart, false, DocumentMember::Smart, false, 3},
    {CardTick::BatchExp, false, DocumentMember::BatchExp, false, 3},
    {CardTick::Fullpage, true, DocumentMember::Full2, true, 3},
    {CardTick::Thermal, true, DocumentMember::PurchaseThermal, false, 3},
    {CardTick::Always, true, DocumentMember::Full, false, 3},
    {CardTick::Fullpage, false, DocumentMember::Full2, true, 3},
    {CardTick::Thermal, false, DocumentMember::PurchaseThermal, false, 3},
    {CardTick::Always, false, DocumentMember::Full, false, 3},
};

// No row is stored-only here because cardSourceOfViewer marks a viewer's card as stored. The rows
// pass document kind 4 where the entry tables pass 3.
constexpr CardLayoutRow kViewerCardRows[] = {
    {CardTick::BatchExp, false, DocumentMember::BatchExp, false, 4},
    {CardTick::Smart, false, DocumentMember::Smart, false, 4},
    {CardTick::Fullpage, false, DocumentMember::Full2, false, 4},
    {CardTick::Thermal, false, DocumentMember::PurchaseThermal, false, 4},
    {CardTick::Always, false, DocumentMember::Full, false, 4},
};

// The short viewer has no batch-expiry row.
constexpr CardLayoutRow kShortViewerCardRows[] = {
    {CardTick::Smart, false, DocumentMember::Smart, false, 3},
    {CardTick::Fullpage, false, DocumentMember::Full2, true, 4},
    {CardTick::Thermal, false, DocumentMember::PurchaseThermal, false, 4},
    {CardTick::Always, false, DocumentMember::Full, false, 4},
};

// A half-open range into one of the constexpr tables above: `last` points one past the final row.
// The tables have static storage, so the pointers stay valid after cardLayoutRows returns.
struct CardRowsOfWindow {
    const CardLayoutRow* first;
    const CardLayoutRow* last;
};

// Tables differ in length, so they are handed out as pointer ranges. ShStCard leaves the switch
// and takes the final return, which also gives the compiler a value on every path.
CardRowsOfWindow cardLayoutRows(CardWindow window)
{
    switch (window) {
    case CardWindow::Stock:
    case CardWindow::StockEx:
        return {std::begin(kEntryCardRows), std::end(kEntryCardRows)};
    case CardWindow::ShStock:
        return {std::begin(kShortEntryCardRows), std::end(kShortEntryCardRows)};
    case CardWindow::StCard:
    case CardWindow::StCardEx:
        return {std::begin(kViewerCardRows), std::end(kViewerCardRows)};
    case CardWindow::ShStCard:
        break;
    }
    return {std::begin(kShortViewerCardRows), std::end(kShortViewerCardRows)};
}

// Thermal counts as set when at least one of its three menu ticks is on. Always reads no tick and
// is true, which lets it close a table as the fallback row.
bool cardTickSet(const OptionTicks& ticks, CardTick tick)
{
    const auto on = [&ticks](const char* name) {
        return ticks.isTicked(QLatin1String(name));
    };
    switch (tick) {
    case CardTick::BatchExp:
        return on("mnuBEP");
    case CardTick::Smart:
        return on("mnuSmartInv");
    case CardTick::Fullpage:
        return on("mnuFullpage");
    case CardTick::Thermal:
        return on("mnuThermal") || on("mnuTherm2") || on("mnuThShort");
    case CardTick::Always:
        break;
    }
    return true;
}

// Full has no case of its own: it and any member not listed get the plain `rptInv` report.
QString cardReportOf(DocumentMember member)
{
    switch (member) {
    case DocumentMember::BatchExp:
        return QStringLiteral("rptInvExp");
    case DocumentMember::Smart:
        return QStringLiteral("rptInvSmart");
    case DocumentMember::Full2:
        return QStringLiteral("rptInv2");
    case DocumentMember::PurchaseThermal:
        return QStringLiteral("rptPurchTherm1");
    default:
        break;
    }
    return QStringLiteral("rptInv");
}

// Empty when zero: the printouts leave the columns of a line without bonus, discount or tax
// empty.
QString cardMoneyOrEmpty(double value)
{
    // The test is on the unrounded value, so an amount that is merely very small is still
    // formatted and not left empty.
    return value == 0 ? QString() : moneyText(value);
}

// Fields that cardBufferRow leaves unset, such as the bonus of a line without one, are null
// strings. They are turned into empty, non-null ones here before they become column values.
Value cardColumnText(const QString& value)
{
    return Value(value.isNull() ? QString(QLatin1String("")) : value);
}

// The item master's batch of a code: only a single item row with a batch names one.
QString itemMasterBatch(Database& db, const QString& code)
{
    QSqlQuery query =
        db.exec(QStringLiteral("SELECT Batch FROM stock WHERE ItemCode = ?"), {Value(code)});
    // A code found in two or more rows is ambiguous, so the loop gives up at the second row and
    // returns an empty batch. No row, or a null batch in the single row, gives an empty text too.
    int rows = 0;
    Value batch;
    while (query.next()) {
        if (++rows > 1)
            return QString();
        batch = db.read(query, 0);
    }
    return rows == 1 && !batch.isNull() ? batch.textOr(QString()) : QString();
}

// Derives one buffer row from the cells. With quantity 10, bonus 2, price 50, discount 5 and tax
// 1.50, gross is 500, the discount amount 10 x 50 x 5 / 100 = 25, and the tax amount 1.50 x 12 =
// 18. Net is not computed from these: it is the window's own figure, only reformatted.
PrintBufferRow cardBufferRow(int sno, const CardPrintLine& line, CardWindow window)
{
    const double qty = Val(line.qty);
    const double bonus = Val(line.bonus);
    const double price = Val(line.price);
    const double disc = Val(line.disc);
    const double stax = Val(line.stax);

    PrintBufferRow row;
    row.sno = sno;
    row.itemCode = line.code;
    row.itemName = line.name.trimmed();
    if (window == CardWindow::StockEx)
        row.itemName = row.itemName.toUpper();
    // Entry windows leave the batch unset at this point. fillCardBuffer looks it up afterwards for
    // Stock and ShStock, and for StockEx it stays empty.
    if (!isEntryWindow(window))
        row.batch = line.batch.trimmed();
    // The buffer keeps the quantity as a whole number.
    row.stock = QString::number(std::lround(qty));
    // The sign is set only together with the bonus, so a style that joins the two prints "+2" or
    // nothing, never a lone plus. The percent sign of the discount follows the same rule.
    if (bonus != 0) {
        row.bonus = plainNumberText(bonus);
        row.bonsig = QStringLiteral("+");
    }
    row.retail = moneyText(Val(line.retail));
    row.tp = moneyText(price);
    // Gross uses the quantity as typed, not the whole number kept in `stock`: 2.5 at a price of 10
    // gives 25 beside a stock of 3.
    row.gross = moneyText(price * qty);
    if (disc != 0) {
        row.disc = moneyText(disc);
        row.discsig = QStringLiteral("%");
    }
    // Tax is per unit and is charged on the bonus units as well, unlike gross and discount, which
    // count the paid quantity alone.
    row.staxValue = cardMoneyOrEmpty(stax * (qty + bonus));
    // The amount as its shortest text of 15 significant digits reads, before it is formatted.
    const double discValue = QString::number(qty * price * disc / 100, 'g', 15).toDouble();
    row.discValue = cardMoneyOrEmpty(discValue);
    row.stax = cardMoneyOrEmpty(stax);
    row.net = moneyText(Val(line.net));
    return row;
}

// The values go by position and must keep the order of the column list that fillCardBuffer passes
// to insertRows, ending with the workstation key for CompN. A column added in one place needs its
// value at the same place in the other.
QList<Value> cardBufferValues(const PrintBufferRow& row, const QString& workstationKey)
{
    return {Value(row.sno),
            cardColumnText(row.itemCode),
            cardColumnText(row.itemName),
            cardColumnText(row.batch),
            Value(qint32(row.stock.toLong())),
            cardColumnText(row.bonus),
            cardColumnText(row.bonsig),
            cardColumnText(row.retail),
            cardColumnText(row.tp),
            cardColumnText(row.gross),
            cardColumnText(row.disc),
            cardColumnText(row.discsig),
            cardColumnText(row.staxValue),
            cardColumnText(row.discValue),
            cardColumnText(row.stax),
            cardColumnText(row.net),
            Value(workstationKey)};
}

} // namespace

// The match is exact and case-sensitive: "shStock" starts with a small letter, "ShStCard" with a
// capital.
std::optional<CardWindow> cardWindowNamed(const QString& className)
{
    static const std::pair<const char*, CardWindow> names[] = {
        {"Stock", CardWindow::Stock},       {"StockEx", CardWindow::StockEx},
        {"shStock", CardWindow::ShStock},   {"StCard", CardWindow::StCard},
        {"StCardEx", CardWindow::StCardEx}, {"ShStCard", CardWindow::ShStCard}};
    for (const auto& [name, window] : names) {
        if (className == QLatin1String(name))
            return window;
    }
    return std::nullopt;
}

// The text styles rely on this too, for the card number line, the date and the paper height, so a
// new window has to be placed on the right side of it.
bool isEntryWindow(CardWindow window)
{
    return window == CardWindow::Stock || window == CardWindow::StockEx ||
           window == CardWindow::ShStock;
}

CardPrintSource cardSourceOfViewer(const ViewedCard& card)
{
    CardPrintSource source;
    // A class name that is not one of the six falls back to StCard, and so to the ordinary
    // viewer's layout table.
    source.window = cardWindowNamed(card.window).value_or(CardWindow::StCard);
    source.number = card.number;
    source.lineCount = card.lineCount;
    source.isReturn = card.isReturn;
    // The supplier code and name stay empty in a viewer's source, because chooseCardLayout reads
    // them only for a card that is not stored.
    source.savedOrLoaded = true;
    source.cardNoText = card.cardNoText;
    source.supplierText = card.supplierText;
    source.date = card.date;
    source.dateText = card.dateText;
    source.totalText = card.totalText;
    source.missingExpiry = card.missingExpiry;
    for (const QStringList& cells : card.lines) {
        // A row with fewer cells than expected yields empty texts instead of an index out of
        // range.
        const auto at = [&cells](int column) {
            return column < cells.size() ? cells.at(column) : QString();
        };
        // The initialiser fills CardPrintLine by position: viewer columns 0 to 6 are code, name,
        // price, quantity, discount, net and bonus, then 9 is retail, 11 the batch and 13 the tax.
        // Reordering the struct's fields would silently shift the cells.
        source.lines.push_back(
            {at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(9), at(11), at(13)});
    }
    return source;
}

std::optional<DocumentLayoutCall> chooseCardLayout(const OptionTicks& ticks,
                                                   const CardPrintSource& source)
{
    // Checked before the table, so this tick overrides every layout tick; the empty result makes
    // CardPrinter::print take the text road.
    if (ticks.isTicked(QStringLiteral("Drpt")))
        return std::nullopt;
    const CardRowsOfWindow rows = cardLayoutRows(source.window);
    for (const CardLayoutRow* row = rows.first; row != rows.last; ++row) {
        if (row->storedOnly && !source.savedOrLoaded)
            continue;
        if (!cardTickSet(ticks, row->tick))
            continue;
        DocumentLayoutCall call;
        call.member = row->member;
        call.report = cardReportOf(row->member);
        call.docNo = source.number;
        // A card being entered prints as it stands on screen, whichever layout prints it.
        call.saved = source.savedOrLoaded;
        call.sourceKind = row->member == DocumentMember::PurchaseThermal ? 1 : row->kind;
        call.shortForm = row->shortForm;
        call.isReturn = source.isReturn;
        call.missingExpiry = source.missingExpiry;
        // A stored card is passed by its number alone, while one still being entered carries the
        // supplier as typed in the window.
        if (!source.savedOrLoaded) {
            call.accountText = source.supplierCode;
            call.customerName = source.supplierName;
        }
        return call;
    }
    // Each table ends with an Always row that is not stored-only, so the loop returns before this
    // for any card. A new table needs such a last row, or its cards could drop to the text road.
    return std::nullopt;
}

std::vector<PrintBufferRow> fillCardBuffer(Database& db, const QString& workstationKey,
                                           const CardPrintSource& source,
                                           const std::function<void()>& beforeCommit)
{
    std::vector<PrintBufferRow> rows;
    // A negative line count is raised to 0 first, because converting it to size_t would ask for an
    // enormous reservation.
    rows.reserve(size_t(std::max(0, source.lineCount)));
    // Delete and insert share this transaction, so an exception from either, or from the hook,
    // leaves before the commit and the new rows are not kept.
    Transaction transaction(db);
    // Rows are keyed by workstation, so a print here does not remove the rows another station has
    // put in the buffer.
    db.exec(QStringLiteral("DELETE FROM PrintInv WHERE CompN = ?"), {Value(workstationKey)});
    const bool masterBatch =
        source.window == CardWindow::Stock || source.window == CardWindow::ShStock;
    for (int r = 0; r < source.lineCount; ++r) {
        // A count larger than the stored lines is allowed: the surplus rows are built from a blank
        // line, so the buffer still gets `lineCount` rows.
        const CardPrintLine line =
            size_t(r) < source.lines.size() ? source.lines[size_t(r)] : CardPrintLine{};
        // The serial number stored is the zero-based index; the text styles that show one print
        // the index plus 1.
        PrintBufferRow row = cardBufferRow(r, line, source.window);
        if (masterBatch)
            row.batch = itemMasterBatch(db, line.code);
        rows.push_back(row);
    }
    insertRows(db, QStringLiteral("PrintInv"),
               {QStringLiteral("SNO"), QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                QStringLiteral("Batch"), QStringLiteral("Stock"), QStringLiteral("Bonus"),
                QStringLiteral("BonSig"), QStringLiteral("Retail"), QStringLiteral("TP"),
                QStringLiteral("Gross"), QStringLiteral("Disc"), QStringLiteral("DiscSig"),
                QStringLiteral("StaxValue"), QStringLiteral("DiscValue"), QStringLiteral("stax"),
                QStringLiteral("Net"), QStringLiteral("CompN")},
               rows.size(), [&](size_t i) { return cardBufferValues(rows[i], workstationKey); });
    if (beforeCommit)
        beforeCommit();
    transaction.commit();
    return rows;
}

void CardTotals::add(const PrintBufferRow& row)
{
    // Works on the formatted row, so the totals agree with what is printed. The stock is the
    // rounded whole number: stock 10, bonus 2 and tax 1.50 add 18 to the tax total.
    const double stock = Val(row.stock);
    // A line's discount as its row prints the amount, to the paisa.
    CardDiscountTotal += Val(row.discValue);
    CardTaxTotal += (stock + Val(row.bonus)) * Val(row.stax);
    CardGrossTotal += Val(row.gross);
}

// Meant for after the last add, since rounding between rows would pile up the differences. The
// gross total keeps its fraction.
void CardTotals::round()
{
    CardDiscountTotal = std::round(CardDiscountTotal);
    roundTax();
}

void CardTotals::roundTax()
{
    // With a tax total of 18.50 and a discount total of 12.75, this leaves 19 and 12.75.
    CardTaxTotal = std::round(CardTaxTotal);
}

void CardPrinter::print(const CardPrintSource& source)
{
    // An empty card ends here without a message, before any tick is read or the buffer touched.
    if (source.lineCount < 1)
        return;
    if (const std::optional<DocumentLayoutCall> call = chooseCardLayout(m_ticks, source)) {
        DocumentPrintContext context = documentPrintContext(m_session, m_ticks, m_presenter);
        // The layouts are the invoice's: the preview is named for the card.
        context.title =
            source.isReturn ? QStringLiteral("Purchase Return") : QStringLiteral("Purchase Card");
        printDocumentLayout(context, *call);
        return;
    }
    printText(source);
}

// The steps run in a fixed order: question, buffer refill, choice of style, then the port or the
// page. Declining the question therefore leaves the earlier buffer rows as they were.
void CardPrinter::printText(const CardPrintSource& source)
{
    UiPrompt& prompt = m_session.services.prompt;
    const bool asks = source.window != CardWindow::Stock && source.window != CardWindow::ShStock;
    if (asks &&
        prompt.ask(PromptIcon::Question, QStringLiteral("Print Ready"),
                   QStringLiteral("Do you want to print these %1 records?").arg(source.lineCount),
                   PromptAnswer::Yes) != PromptAnswer::Yes)
        return;

    Database& db = m_session.db();
    const RunGlobals& globals = m_session.globals;
    const auto failed = [&prompt](const QString& reason) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"), reason);
    };
    std::vector<PrintBufferRow> rows;
    // The buffer is filled before a port is opened, so a database failure is reported without the
    // printer being involved.
    try {
        rows = fillCardBuffer(db, globals.workstationKey, source, bufferBeforeCommit);
    } catch (const std::exception& e) {
        failed(QString::fromUtf8(e.what()));
        return;
    }
    // The job holds references to `source` and `rows`, not copies. The name cuts made below
    // therefore show up in what the style prints, and both objects must outlive the job.
    CardTextJob job{source,
                    rows,
                    m_ticks.isTicked(QStringLiteral("Cmpprt")),
                    globals.businessName,
                    globals.businessAddress,
                    globals.businessPhone,
                    m_session.services.clock.today(),
                    globals.feedLinesAfterBill,
                    {}};
    job.discountInPercent = m_ticks.isTicked(QStringLiteral("DPer"));
    const int style = globals.dotMatrixLayout;
    // These two leave before the name cuts below, so they print the item names at full length.
    if (style == 2 || style == 6) {
        printOnPage(style, job);
        return;
    }
    // Any style outside 0 to 6 prints nothing; the buffer stays filled.
    if (style < 0 || style > 6)
        return;
    TextPortJob portJob(m_port, dotMatrixPortName(globals), prompt);
    if (!portJob.open())
        return;
    try {
        // The style cuts long item names in the buffer as it reads the rows.
        cutItemNames(db, globals.workstationKey, rows, 30);
        // Styles 4 and 5 have a narrower name column, so their names are cut a second time, from
        // 30 characters to 20.
        if (style == 4 || style == 5)
            cutItemNames(db, globals.workstationKey, rows, 20);
        writeCardTextStyle(style, portJob.writer(), job);
    } catch (const std::exception& e) {
        // The port is closed before the message, so it is not held open while the user reads it.
        // On success `finish` ends the job instead.
        m_port.close();
        failed(QString::fromUtf8(e.what()));
        return;
    }
    portJob.finish();
}

// Styles 2 and 6 draw on the system printer's page; no port is opened.
void CardPrinter::printOnPage(int style, CardTextJob& job)
{
    // The page is null when the printer was built with the constructor that takes none; control
    // then falls to the message below.
    if (m_page) {
        PageTextSink sink(*m_page);
        TextWriter writer(sink);
        job.page = m_page;
        // Passed as a pointer to the session's own value: style 2 reads its line height through
        // it, and style 6 writes 200 back, which a later style 2 print then uses.
        job.textLineHeight = &m_session.globals.textLineHeight;
        job.textFontSize = m_session.globals.textFontSize;
        // False means that the page could not be started, which ends in the same message as having
        // no page at all.
        if (writeCardTextStyle(style, writer, job))
            return;
    }
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Print Error"),
                                      noPrinterText(m_page, QStringLiteral("the card")));
}

} // namespace vz::printing
