// The thermal roll members and the personal forms: their own labels, one run each, the thermal
// members' differences taken from their shapes.

#include "printing/SlipLayouts.h"

#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/InvoiceLedger.h"
#include "data/LineDiscount.h"
#include "data/Money.h"
#include "data/OptionTicks.h"
#include "data/ReportFilling.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "data/WorkstationCopy.h"
#include "printing/DocumentMembers.h"
#include "printing/DocumentSteps.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"

namespace vz::printing {

namespace {

// Without the balance block the warranty moves up into its room.
constexpr int kWarrantyHeadingTop = 470;
// The three tops form one set, with the heading at 470, the rule at 770 and the text at 830.
// Changing one alone shifts it against the other two.
constexpr int kWarrantyRuleTop = 770;
constexpr int kWarrantyTextTop = 830;

QString dateText(const Value& date, const QString& format)
{
    return Formatter::format(date.toVariant(), format);
}

// One print of one slip. It keeps references to the context, the call and the shape, so these must
// outlive it; printSlip meets that with a temporary that runs at once. The constructor loads the
// layout and run() gives it away at the end, so an object serves for a single run.
class SlipRun {
public:
    SlipRun(DocumentPrintContext& context, const DocumentLayoutCall& call,
            const SlipMemberShape& shape)
        : m_context(context), m_db(context.db), m_call(call), m_shape(shape),
          m_layout(LayoutLoader::load(call.report))
    {
    }

    // The captions are set before the lines are read, and finishDocument comes last. A ReportError
    // for an invoice or card that is not saved therefore leaves before anything is handed over for
    // printing.
    void run()
    {
        headings();
        switch (m_shape.source) {
        case SlipSource::SavedInvoice:
            totals(QStringLiteral("Tradeprice"), movedUnitColumns(m_call.isReturn).qty,
                   QStringLiteral(" FROM Invoice WHERE InvNo = ?"), {Value(m_call.docNo)});
            invoiceHeader();
            returnTitleAndTotals();
            break;
        case SlipSource::UnsavedList:
            // The unsaved list keeps its price in STP and its quantity in Stock. The condition and
            // the values both come from invoiceCopyOf for the same key, so the placeholders and
            // the bound values match.
            totals(QStringLiteral("STP"), QStringLiteral("Stock"),
                   QStringLiteral(" FROM LastInv WHERE ") + invoiceCopyOf(key()).sql,
                   invoiceCopyOf(key()).values);
            customerHeader();
            returnTitleAndTotals();
            break;
        // A card gets neither totals() nor returnTitleAndTotals(); cardHeader sets its return
        // title itself.
        case SlipSource::Card:
            cardHeader();
            break;
        }
        if (m_shape.balanceAndWarranty) {
            warranty();
            balanceBlock();
        }
        ReportRows rows = readReportRows(m_db, linesQuery(), linesParams());
        // Only the rows read for printing change to text. The sums in totals() come from their own
        // queries and still work on the numeric column.
        if (m_shape.discountAsPercent)
            discountAsPercent(rows);
        // The layout is moved out here, so no step that touches m_layout may follow.
        finishDocument(m_context, FillReportRows(std::move(m_layout), rows, m_context.today));
    }

private:
    // Picks this workstation's own rows in the work tables LastInv and ChngStock. Without it a
    // slip would mix in lines that another workstation is entering.
    const QString& key() const { return m_context.globals.workstationKey; }

    // Without the tick the three company labels are hidden on invoices and lists, while a card
    // keeps them as its layout has them.
    void headings()
    {
        if (m_context.ticks.isTicked(QStringLiteral("Cmpprt")))
            FillReportHeader(m_layout, m_context.globals);
        else if (m_shape.source != SlipSource::Card)
            hideControls(m_layout, {"Lbcomp", "Lbadd", "LbTel"});
    }

    // The discount and gross totals as the lines carry them, to the paisa: the discount is the
    // sum of the lines' discounts (lineDiscountSql).
    void totals(const QString& price, const QString& qty, const QString& from, const Params& params)
    {
        // The price, the quantity and the FROM clause go into the SQL text as they stand, so
        // callers pass column names and fixed clauses there. Values such as the document number
        // are bound through params.
        m_layout.setCaption(QStringLiteral("Label8"),
                            SumColumnText(m_db,
                                          QStringLiteral("SELECT SUM(%1)")
                                                  .arg(lineDiscountSql(m_db.dialect(), price, qty,
                                                                       QStringLiteral("Disc"))) +
                                              from,
                                          params));
        // Each line is rounded before the sum is taken, not the sum afterwards. Three lines of 1
        // at 0.334 give 0.33 each and a total of 0.99, where rounding the sum of 1.002 would give
        // 1.00.
        m_layout.setCaption(QStringLiteral("Label9"),
                            SumColumnText(m_db,
                                          QStringLiteral("SELECT SUM(%1)")
                                                  .arg(m_db.dialect().roundToCents(
                                                      QStringLiteral("%1 * %2").arg(price, qty))) +
                                              from,
                                          params));
    }

    void invoiceHeader()
    {
        // The columns are read by position below, from InvNo at 0 to InvTime at 5, so a change to
        // the select list must change the indexes with it.
        QSqlQuery row = m_db.exec(QStringLiteral("SELECT InvNo, AccNo, Name, dat, Address, InvTime "
                                                 "FROM InvPar WHERE InvNo = ?"),
                                  {Value(m_call.docNo)});
        if (!row.next())
            throw ReportError(QStringLiteral("Invoice %1 is not saved.").arg(m_call.docNo));
        const Value accNo = m_db.read(row, 1);
        // Account 12 with the name Ali prints as "12/ Ali"; a null in either column leaves its
        // side empty.
        m_layout.setCaption(QStringLiteral("Label7"), accNo.textOr(QString()) +
                                                          QStringLiteral("/ ") +
                                                          m_db.read(row, 2).textOr(QString()));
        m_layout.setCaption(QStringLiteral("Label14"), m_db.read(row, 0).textOr(QString()));
        m_layout.setCaption(QStringLiteral("Label15"),
                            dateText(m_db.read(row, 3), QStringLiteral("dd- MMM - yyyy")));
        m_layout.setCaption(QStringLiteral("Label25"),
                            m_db.read(row, 4).textOr(QString()) + cnicSuffix(m_db, accNo));
        // Label16 is touched only for a shape with a time; otherwise it keeps what the layout
        // gives it.
        if (m_shape.withTime)
            m_layout.setCaption(QStringLiteral("Label16"),
                                invoiceTimeText(m_db.read(row, 5), m_context.now));
    }

    // A sale return prints under its own title and adds up its lines to the paisa it credited.
    void returnTitleAndTotals()
    {
        // Saved invoices and unsaved lists both pass through here. For a plain sale the designed
        // title and the layout's own sums stay.
        if (!m_call.isReturn)
            return;
        m_layout.setCaption(QStringLiteral("Label3"), saleReturnTitle());
        sumToThePaisa(m_layout, {"Function1", "Function4"}, {"Label1", "Label2"});
    }

    // The unsaved list's customer from the customer table; a counter sale without a customer
    // row prints the window's account and name.
    void customerHeader()
    {
        QSqlQuery row = m_db.exec(
            QStringLiteral("SELECT AccNo, Name, Address, CNIC FROM customer WHERE AccNo = ?"),
            {Value(m_call.accNo)});
        // The window's values hold only while no customer row is found. Once there is one, all
        // four texts come from it, and a null column prints empty instead of falling back to the
        // window's text.
        QString account = m_call.accountText;
        QString name = m_call.customerName;
        QString address = m_call.customerAddress;
        QString cnic;
        if (row.next()) {
            account = m_db.read(row, 0).textOr(QString());
            name = m_db.read(row, 1).textOr(QString());
            address = m_db.read(row, 2).textOr(QString());
            cnic = m_db.read(row, 3).textOr(QString());
        }
        m_layout.setCaption(QStringLiteral("Label7"), account + QStringLiteral("/ ") + name);
        // This path reads no saved header, so the number comes from the call and the date is the
        // context's today.
        m_layout.setCaption(QStringLiteral("Label14"), QString::number(m_call.docNo));
        m_layout.setCaption(QStringLiteral("Label15"),
                            dateText(Value(m_context.today), QStringLiteral("dd- MMM - yyyy")));
        // The frame is printed even without a number, so a counter sale ends in ",   (CNIC:)".
        m_layout.setCaption(QStringLiteral("Label25"),
                            address + QStringLiteral(",   (CNIC:") + cnic + QStringLiteral(")"));
    }

    // The header and the lines of a saved card both take their table from here, so they cannot
    // come from different tables. The name goes into the SQL text, which works because it is one
    // of two fixed words.
    QString cardTable() const
    {
        return m_call.isReturn ? QStringLiteral("StockReturn") : QStringLiteral("stcard");
    }

    // Fills the header from the window first and lets a saved card overwrite it. An unsaved card
    // keeps the window's account and name, is dated today, and leaves Label25 as the layout has
    // it, since the address is looked up only for a saved one.
    void cardHeader()
    {
        if (m_call.isReturn)
            m_layout.setCaption(QStringLiteral("Label3"), QStringLiteral("PURCH. RETURN"));
        QString account = m_call.accountText;
        QString name = m_call.customerName;
        Value date(m_context.today);
        if (m_call.saved) {
            // The card's lines carry the header fields themselves. Only the first line by SNO is
            // read, so its party, name and date stand for the whole card.
            QSqlQuery row = m_db.exec(
                QStringLiteral("SELECT nbr, Party, Name, dat FROM %1 WHERE nbr = ? ORDER BY SNO")
                    .arg(cardTable()),
                {Value(m_call.docNo)});
            if (!row.next())
                throw ReportError(QStringLiteral("Card %1 is not saved.").arg(m_call.docNo));
            // Kept as a Value because it serves twice: as text in the caption and as the bound
            // account in the address lookup.
            const Value party = m_db.read(row, 1);
            account = party.textOr(QString());
            name = m_db.read(row, 2).textOr(QString());
            date = m_db.read(row, 3);
            // A supplier without an address prints an empty one; the print stores nothing.
            m_layout.setCaption(QStringLiteral("Label25"),
                                GetFieldValue(m_db, QStringLiteral("Topay"),
                                              QStringLiteral("Address"),
                                              QStringLiteral("AccNo = ?"), {party})
                                    .textOr(QString()));
        }
        m_layout.setCaption(QStringLiteral("Label7"), account + QStringLiteral("/") + name);
        m_layout.setCaption(QStringLiteral("Label14"), QString::number(m_call.docNo));
        m_layout.setCaption(QStringLiteral("Label15"),
                            dateText(date, QStringLiteral("dd- MMM - yyyy")));
    }

    void warranty()
    {
        // A null pointer means there is no warranty to print, and the text, its heading and the
        // rule disappear together. balanceBlock runs afterwards and may still set the tops of
        // these hidden controls.
        const WarrantyRows* rows = tickedWarranty(m_context.ticks);
        if (!rows) {
            hideControls(m_layout, {"LbWR", "LbWH", "Line1"});
            return;
        }
        // The warranty lines come first, then one empty line, then the body text.
        m_layout.setCaption(QStringLiteral("LbWR"), warrantyLines(m_db, *rows) +
                                                        QStringLiteral("\r\n\r\n") +
                                                        infoText(m_db, rows->body));
    }

    // The block is designed hidden and shown only with a balance.
    void balanceBlock()
    {
        // Leaving here keeps the balance controls hidden, as designed; only the three warranty
        // controls move.
        if (!m_call.showBalance) {
            m_layout.setTop(QStringLiteral("LbWH"), kWarrantyHeadingTop);
            m_layout.setTop(QStringLiteral("Line1"), kWarrantyRuleTop);
            m_layout.setTop(QStringLiteral("LbWR"), kWarrantyTextTop);
            return;
        }
        m_layout.setCaption(QStringLiteral("Label29"), money(m_call.balance.before));
        m_layout.setCaption(QStringLiteral("Label34"), money(m_call.balance.received));
        m_layout.setCaption(QStringLiteral("Label36"), money(m_call.balance.after));
        // Setting a caption does not make a control visible, so the three amounts are shown here
        // along with the labels and rules around them, which keep their designed text.
        for (const char* name :
             {"Label29", "Label34", "Label36", "Label30", "Label33", "Label35", "Line2", "Line3"})
            m_layout.setVisible(QLatin1String(name), true);
    }

    // The branches give ItemName, Qty, Net and Disc under the same names, and discountAsPercent
    // relies on Disc. The price keeps its table's own name: Tradeprice, STP or TP. The
    // placeholders must agree with linesParams, so change the two together.
    QString linesQuery() const
    {
        switch (m_shape.source) {
        case SlipSource::SavedInvoice:
            return QStringLiteral("SELECT UPPER(ItemName) AS ItemName, Tradeprice, %1 AS Qty, "
                                  "Net, Disc FROM Invoice WHERE InvNo = ? ORDER BY nbr")
                .arg(movedUnitColumns(m_call.isReturn).qty);
        case SlipSource::UnsavedList:
            return QStringLiteral("SELECT UPPER(Name) AS ItemName, STP, Stock AS Qty, Net, Disc "
                                  "FROM LastInv WHERE ") +
                   invoiceCopyOf(key()).sql + QStringLiteral(" ORDER BY SN");
        case SlipSource::Card:
            // An unsaved card is read from the work rows of this workstation. The quantity
            // includes the bonus, so 10 in Stock and 2 in Bon print as 12; the saved card does the
            // same with Bonus and renames Total to Net.
            if (!m_call.saved)
                return QStringLiteral("SELECT UPPER(Name) AS ItemName, TP, Stock + Bon AS Qty, "
                                      "Net, Disc FROM ChngStock WHERE CompN = ? ORDER BY SN");
            return QStringLiteral("SELECT UPPER(ItemName) AS ItemName, TP, Stock + Bonus AS Qty, "
                                  "Total AS Net, Disc FROM %1 WHERE nbr = ? ORDER BY SNO")
                .arg(cardTable());
        }
        return {};
    }
    // Binds what linesQuery asks for: the list's own values, the workstation key for an unsaved
    // card, or the document number otherwise. A saved invoice goes by its number without looking
    // at call.saved.
    Params linesParams() const
    {
        if (m_shape.source == SlipSource::UnsavedList)
            return invoiceCopyOf(key()).values;
        const bool workRows = m_shape.source == SlipSource::Card && !m_call.saved;
        return {workRows ? Value(key()) : Value(m_call.docNo)};
    }

    // "10%" for a discount, a blank without one.
    static void discountAsPercent(ReportRows& rows)
    {
        const int disc = rows.column(QStringLiteral("Disc"));
        for (QVariantList& row : rows.rows) {
            // A null or a text that is no number converts to 0 and so prints blank, as does a
            // negative discount. 12.5 becomes "12.5%" and 10.0 becomes "10%".
            const double value = row[disc].toDouble();
            row[disc] = value > 0 ? QString::number(value) + QLatin1Char('%') : QStringLiteral(" ");
        }
    }

    DocumentPrintContext& m_context;
    Database& m_db;
    const DocumentLayoutCall& m_call;
    const SlipMemberShape& m_shape;
    ReportLayout m_layout;
};

// The personal forms' salesman and his mobile number (kept as his address).
void salesmanLabels(Database& db, ReportLayout& layout, const Value& sid)
{
    // Both lookups use the same condition and the same sid, so the name and the number belong to
    // one salesman. A null result prints as an empty caption.
    const QString condition = QStringLiteral("SID = ?");
    layout.setCaption(
        QStringLiteral("Label4"),
        GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("Name"), condition, {sid})
            .textOr(QString()));
    layout.setCaption(
        QStringLiteral("Label5"),
        GetFieldValue(db, QStringLiteral("Saleman"), QStringLiteral("Address"), condition, {sid})
            .textOr(QString()));
}

// The leading words stay even when the lookup gives null, so the label then reads just "Contact #
// ".
QString contactText(Database& db, const Value& accNo)
{
    return QStringLiteral("Contact # ") + GetFieldValue(db, QStringLiteral("customer"),
                                                        QStringLiteral("PhNo"),
                                                        QStringLiteral("AccNo = ?"), {accNo})
                                              .textOr(QString());
}

} // namespace

void printSlip(DocumentPrintContext& context, const DocumentLayoutCall& call,
               const SlipMemberShape& shape)
{
    SlipRun(context, call, shape).run();
}

// Fills the layout in one pass: title, header, balance, lines. The saved and the unsaved branch
// set the same labels from different sources, so a label added to one needs its counterpart in the
// other.
void printPersonal(DocumentPrintContext& context, const DocumentLayoutCall& call)
{
    Database& db = context.db;
    ReportLayout layout = LayoutLoader::load(call.report);
    // Unlike SlipRun::headings, nothing is hidden without the tick.
    if (context.ticks.isTicked(QStringLiteral("Cmpprt")))
        FillReportHeader(layout, context.globals);
    // Bound twice, to the header query and to the query for the lines, so both read the same
    // invoice.
    const Params invoice = {Value(call.docNo)};
    if (call.isReturn) {
        layout.setCaption(QStringLiteral("Label2"), saleReturnTitle() + QStringLiteral(" No :"));
        layout.control(QStringLiteral("Label2")).shrinks = true;
        sumToThePaisa(layout, {"Function1"}, {});
    }
    if (call.saved) {
        QSqlQuery row = db.exec(QStringLiteral("SELECT dat, InvNo, AccNo, Name, Address, InvTime, "
                                               "SID FROM InvPar WHERE InvNo = ?"),
                                invoice);
        if (!row.next())
            throw ReportError(QStringLiteral("Invoice %1 is not saved.").arg(call.docNo));
        const Value accNo = db.read(row, 2);
        layout.setCaption(QStringLiteral("Label22"),
                          dateText(db.read(row, 0), QStringLiteral("dd-MM-yyyy")));
        layout.setCaption(QStringLiteral("Label15"), db.read(row, 1).textOr(QString()));
        layout.setCaption(QStringLiteral("Label24"), accNo.textOr(QString()));
        // The CNIC follows the name here, whereas the slips put it after the address.
        layout.setCaption(QStringLiteral("Label25"),
                          db.read(row, 3).textOr(QString()) + cnicSuffix(db, accNo));
        layout.setCaption(QStringLiteral("Label26"), db.read(row, 4).textOr(QString()));
        layout.setCaption(QStringLiteral("Label23"), invoiceTimeText(db.read(row, 5), context.now));
        layout.setCaption(QStringLiteral("Label9"), contactText(db, accNo));
        salesmanLabels(db, layout, db.read(row, 6));
    } else {
        // The window's own header, as it hands it over, at the time of printing.
        layout.setCaption(QStringLiteral("Label22"),
                          dateText(Value(call.date), QStringLiteral("dd-MMM-yyyy")));
        layout.setCaption(QStringLiteral("Label15"), QString::number(call.docNo));
        layout.setCaption(QStringLiteral("Label24"), call.accountText);
        layout.setCaption(QStringLiteral("Label25"), call.customerName);
        layout.setCaption(QStringLiteral("Label26"), call.customerAddress);
        layout.setCaption(QStringLiteral("Label23"), context.now.toString(QStringLiteral("HH:mm")));
        // The window holds the account as text, so it is turned into a number before the customer
        // is looked up.
        layout.setCaption(QStringLiteral("Label9"),
                          contactText(db, Value(ValInt32(call.accountText))));
        // An entry without a code looks up salesman 0.
        salesmanLabels(db, layout, Value(listEntryCode(call.salesman).value_or(0)));
    }
    // The reverse of the slips: the block is hidden when there is no balance, and nothing moves
    // into its room. Label34 also differs, holding the balance with the document here but the
    // amount received there.
    if (call.showBalance) {
        layout.setCaption(QStringLiteral("Label33"), money(call.balance.before));
        layout.setCaption(QStringLiteral("Label35"), money(call.balance.received));
        layout.setCaption(QStringLiteral("Label34"), money(call.balance.withDocument()));
        layout.setCaption(QStringLiteral("Label36"), money(call.balance.after));
    } else {
        hideControls(layout, {"Label33", "Label35", "Label34", "Label36", "Label17", "Label29",
                              "Label30", "Label31", "Line7", "Line8"});
    }
    // The quantity printed is the quantity plus the bonus (returned ones for a return).
    const MovedUnitColumns units = movedUnitColumns(call.isReturn);
    // With 10 sold and 1 as bonus the form prints 11. The two queries name their columns
    // differently, ItemName, Tradeprice and nbr against PName, STP and SN, so a layout field bound
    // to one of these names finds it in one branch only.
    if (call.saved)
        finishDocument(context, std::move(layout),
                       QStringLiteral("SELECT UPPER(ItemName) AS ItemName, %1 + %2 AS Qty, "
                                      "Tradeprice, nbr, Disc, Net FROM Invoice WHERE InvNo = ? "
                                      "ORDER BY nbr")
                           .arg(units.qty, units.bonus),
                       invoice);
    else
        finishDocument(context, std::move(layout),
                       QStringLiteral("SELECT UPPER(Name) AS PName, Stock + Bon AS Qty, STP, SN, "
                                      "Disc, Net FROM LastInv WHERE ") +
                           invoiceCopyOf(context.globals.workstationKey).sql +
                           QStringLiteral(" ORDER BY SN"),
                       invoiceCopyOf(context.globals.workstationKey).values);
}

} // namespace vz::printing
