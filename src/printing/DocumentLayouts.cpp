// The family of document layouts: one set of steps (headings, title, warranty, header, totals,
// balance block, lines, preview or direct print) run on each member's own report layout, with
// the members' differences taken from their shapes.

#include "printing/DocumentLayouts.h"

#include "data/AmountInWords.h"
#include "data/Database.h"
#include "data/DbHelpers.h"
#include "data/InvoiceLedger.h"
#include "data/LineDiscount.h"
#include "data/OptionTicks.h"
#include "data/ProgressDisplay.h"
#include "data/ReportFailure.h"
#include "data/ReportFilling.h"
#include "data/RunGlobals.h"
#include "data/TextNumber.h"
#include "data/WorkstationCopy.h"
#include "platform/AppPaths.h"
#include "printing/DocumentMembers.h"
#include "printing/DocumentSteps.h"
#include "printing/SlipLayouts.h"
#include "report/Formatter.h"
#include "report/LayoutLoader.h"
#include "report/ReportError.h"
#include "report/ReportPresenter.h"

#include <QDir>
#include <QFileInfo>

namespace vz::printing {

namespace {

// The title moves up into the room of the missing business headings.
constexpr int kTitleTopWithoutHeadings = 806;

// One list for two uses: warranty() moves these controls to the top of their band and
// balanceBlock() hides them. A control added to the balance block has to be added here to follow
// both.
const char* const kBalanceControls[] = {"Label36", "Label37", "Label38", "Label39",
                                        "Label40", "Label41", "Line2"};

// The tables a member reads a document's lines from.
enum class SourceTable { Sale, SaleReturn, Card, CardReturn, UnsavedCard, PadCopy };

// Where a document keeps what a member reads: each source names the same columns its own way.
struct DocumentSource {
    // The column names, the FROM clause and the parameter all follow from this one value, so
    // changing it redirects every query built from the source.
    SourceTable table = SourceTable::Sale;
    // What a stored card's line without an expiry prints (invalid: nothing).
    QDate missingExpiry = {};

    // Kinds below 3 are invoices and the rest are cards. For an unsaved card the return flag plays
    // no part, and the missing expiry travels only with a saved one. Kind 3, saved and marked as a
    // return, gives CardReturn. PadCopy never comes from here; run() sets it for the lines alone.
    static DocumentSource of(const DocumentLayoutCall& call)
    {
        if (call.sourceKind < 3)
            return {call.isReturn ? SourceTable::SaleReturn : SourceTable::Sale};
        if (!call.saved)
            return {SourceTable::UnsavedCard};
        return {call.isReturn ? SourceTable::CardReturn : SourceTable::Card, call.missingExpiry};
    }

    // The pad copy counts as neither invoice nor card, although its rows come from an invoice. Its
    // columns are named like those of the unsaved card, so it takes the workRows() branches below.
    bool invoice() const { return table == SourceTable::Sale || table == SourceTable::SaleReturn; }
    bool savedCard() const
    {
        return table == SourceTable::Card || table == SourceTable::CardReturn;
    }
    bool card() const { return savedCard() || table == SourceTable::UnsavedCard; }
    // Both tables are keyed by workstation instead of document number, which is why params() asks
    // this too.
    bool workRows() const
    {
        return table == SourceTable::UnsavedCard || table == SourceTable::PadCopy;
    }

    // The text is pasted into larger expressions, such as the tax product in totals(), so a result
    // with more than one term needs its own parentheses.
    QString qty() const
    {
        if (invoice())
            return movedUnitColumns(table == SourceTable::SaleReturn).qty;
        return QStringLiteral("Stock");
    }
    QString bonus() const
    {
        if (invoice())
            return movedUnitColumns(table == SourceTable::SaleReturn).bonus;
        return workRows() ? QStringLiteral("Bon") : QStringLiteral("Bonus");
    }
    // STP serves both work tables, because refillPadCopy() stores the invoice's Tradeprice under
    // that name.
    QString price() const
    {
        if (invoice())
            return QStringLiteral("Tradeprice");
        return savedCard() ? QStringLiteral("TP") : QStringLiteral("STP");
    }
    QString net() const { return savedCard() ? QStringLiteral("Total") : QStringLiteral("Net"); }
    QString serial() const
    {
        if (invoice())
            return QStringLiteral("nbr");
        return savedCard() ? QStringLiteral("SNO") : QStringLiteral("SN");
    }
    QString itemName() const
    {
        return workRows() ? QStringLiteral("Name") : QStringLiteral("ItemName");
    }
    QString itemCode() const
    {
        return workRows() ? QStringLiteral("Code") : QStringLiteral("ItemCode");
    }
    // A line's discount to the paisa, as every printout shows it (lineDiscount).
    QString discValue(const Dialect& dialect) const
    {
        return lineDiscountSql(dialect, price(), qty(), QStringLiteral("Disc"));
    }

    // The aliases give a column the same result name whatever the source, so one report layout can
    // print any of them. Price on a saved card becomes "TP AS Tradeprice", and on an unsaved card
    // "STP AS Tradeprice".
    QString column(LineColumn column, const Dialect& dialect) const
    {
        switch (column) {
        case LineColumn::Serial:
            return serial() + QStringLiteral(" AS SNo");
        case LineColumn::Qty:
            return qty() + QStringLiteral(" AS Qty");
        case LineColumn::Bonus:
            return bonus() + QStringLiteral(" AS Bon");
        case LineColumn::ItemName:
            return QStringLiteral("UPPER(%1) AS ItemName").arg(itemName());
        case LineColumn::Batch:
            return QStringLiteral("Batch");
        case LineColumn::Price:
            return price() + QStringLiteral(" AS Tradeprice");
        case LineColumn::Stax:
            return QStringLiteral("Stax");
        case LineColumn::DiscRate:
            // Dividing by 100.0 and not by 100 keeps the fraction where Disc is a whole number: 15
            // gives 0.15, while integer division would give 0.
            return QStringLiteral("Disc / 100.0 AS DiscRate");
        case LineColumn::DiscPercent:
            return QStringLiteral("Disc");
        case LineColumn::Net:
            return net() + QStringLiteral(" AS Net");
        case LineColumn::DiscValue:
            return discValue(dialect) + QStringLiteral(" AS DiscVal");
        case LineColumn::Expiry:
            if (invoice())
                return QStringLiteral("Expiry");
            // A date in ISO form, written into the statement: the one parameter stays the
            // document's number.
            if (savedCard() && missingExpiry.isValid())
                return QStringLiteral("COALESCE(Exp_Date, '%1') AS Expiry")
                    .arg(missingExpiry.toString(Qt::ISODate));
            // Reached by work rows, and by saved cards without a valid replacement date; a null
            // expiry then stays null.
            return QStringLiteral("Exp_Date AS Expiry");
        case LineColumn::BatchCapitals:
            // Capitals apply to lines read straight from the invoice. Cards and the pad copy show
            // the batch as stored.
            return invoice() ? QStringLiteral("UPPER(Batch) AS Batch") : QStringLiteral("Batch");
        }
        return {};
    }

    // The statement's table and the condition on its one parameter.
    QString from() const
    {
        // Each branch holds exactly one placeholder, on InvNo, nbr or CompN. It must stay the only
        // one in a finished statement, because params() supplies a single value.
        switch (table) {
        case SourceTable::Sale:
        case SourceTable::SaleReturn:
            return QStringLiteral(" FROM Invoice WHERE InvNo = ?");
        case SourceTable::Card:
            return QStringLiteral(" FROM stcard WHERE nbr = ?");
        case SourceTable::CardReturn:
            return QStringLiteral(" FROM StockReturn WHERE nbr = ?");
        case SourceTable::UnsavedCard:
            return QStringLiteral(" FROM ChngStock WHERE CompN = ?");
        case SourceTable::PadCopy:
            return QStringLiteral(" FROM LastInv3 WHERE CompN = ?");
        }
        return {};
    }
    // The document's number, or this workstation's key for work rows.
    Params params(const DocumentLayoutCall& call, const QString& workstationKey) const
    {
        // Has to agree with the condition in from(): the CompN tables take the workstation key,
        // the others the document number.
        return {workRows() ? Value(workstationKey) : Value(call.docNo)};
    }

    // Lists the member's columns in the order of its shape and sorts by the serial column. Serial
    // and Net on a saved purchase card give "SELECT SNO AS SNo, Total AS Net FROM stcard WHERE nbr
    // = ? ORDER BY SNO".
    QString linesQuery(const std::vector<LineColumn>& columns, const Dialect& dialect) const
    {
        QStringList list;
        for (LineColumn c : columns)
            list << column(c, dialect);
        return QStringLiteral("SELECT ") + list.join(QStringLiteral(", ")) + from() +
               QStringLiteral(" ORDER BY ") + serial();
    }
    // Shares from() with linesQuery(), so a total covers the rows of the same source. The
    // expression must use the table's own column names, not the aliases of column(). Net on an
    // unsaved card gives "SELECT SUM(Net) FROM ChngStock WHERE CompN = ?".
    QString sumQuery(const QString& expression) const
    {
        return QStringLiteral("SELECT SUM(") + expression + QStringLiteral(")") + from();
    }
};

// Prints one document once. The steps edit m_layout in place and run() finally moves it out, so an
// object cannot run a second time. Context, call and shape are held by reference and must outlive
// the run.
class DocumentRun {
public:
    // Loading the layout happens here, so a load error is thrown before run() starts and before
    // any work rows are replaced.
    DocumentRun(DocumentPrintContext& context, const DocumentLayoutCall& call,
                const DocumentMemberShape& shape)
        : m_context(context), m_call(call), m_shape(shape),
          m_layout(LayoutLoader::load(call.report)), m_source(DocumentSource::of(call))
    {
    }

    // The steps set captions on the same layout, and a later step may write a label an earlier one
    // also uses, so their order matters. The pad copy has to be filled before finishDocument()
    // receives the query that reads it.
    void run()
    {
        headings();
        monogram();
        title();
        warranty();
        if (m_shape.padCopy)
            refillPadCopy();
        header();
        totals();
        balanceBlock();
        // Only the lines switch to the pad copy. Header and totals have already been read through
        // m_source, from the saved document.
        DocumentSource lines = m_source;
        if (m_shape.padCopy)
            lines.table = SourceTable::PadCopy;
        finishDocument(m_context, std::move(m_layout),
                       lines.linesQuery(m_shape.columns, m_context.db.dialect()),
                       lines.params(m_call, key()));
    }

private:
    Params params() const { return m_source.params(m_call, key()); }
    const QString& key() const { return m_context.globals.workstationKey; }
    // The same limit as in DocumentSource::of(), so this agrees with m_source.invoice(); the two
    // must change together.
    bool isInvoice() const { return m_call.sourceKind < 3; }
    // Blanks the labels the layout has: the smart layout lacks some of the card header's.
    void setBlank(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            if (m_layout.hasControl(QLatin1String(name)))
                m_layout.setCaption(QLatin1String(name), QStringLiteral(" "));
        }
    }

    // With Cmpprt ticked, the headings go into the band that holds them in this member's layout.
    // Without it the title moves up only where the headings do not stand in the page header;
    // otherwise the layout stays as loaded.
    void headings()
    {
        if (m_context.ticks.isTicked(QStringLiteral("Cmpprt")))
            FillReportHeader(m_layout, m_context.globals,
                             m_shape.headingsInPageHeader ? QStringLiteral("Section2")
                                                          : QStringLiteral("Section4"));
        else if (!m_shape.headingsInPageHeader)
            m_layout.setTop(QStringLiteral("Label18"), kTitleTopWithoutHeadings);
    }

    QString monoFile(const QString& name) const
    {
        return QDir(m_context.paths.path(AppPaths::Path::MonoFolder)).filePath(name);
    }

    // The distribution layout's monogram, whenever the business information left one.
    void monogram()
    {
        // The file is looked for at each print. If it is missing, imgMono stays as the layout
        // defines it.
        const QString file = monoFile(QStringLiteral("Monogram.jpg"));
        if (m_shape.pictures && QFileInfo::exists(file))
            m_layout.setImage(QStringLiteral("imgMono"), file);
    }

    // A plain sale sets nothing and keeps the title that the layout itself carries in Label18.
    void title()
    {
        if (!isInvoice())
            m_layout.setCaption(QStringLiteral("Label18"), m_call.isReturn
                                                               ? QStringLiteral("PURCHASE RETURN")
                                                               : QStringLiteral("PURCHASE CARD"));
        else if (m_call.isReturn)
            m_layout.setCaption(QStringLiteral("Label18"), saleReturnTitle());
    }

    void warranty()
    {
        Database& db = m_context.db;
        const OptionTicks& ticks = m_context.ticks;
        const bool firstOnly = m_shape.warranty == WarrantyStyle::FirstThreeLines;
        // Null means that no warranty is printed, which holds for every card. A three-line member
        // depends on WarPrint alone, while the others let tickedWarranty() choose the rows.
        const WarrantyRows* rows = nullptr;
        if (isInvoice())
            rows = firstOnly ? (ticks.isTicked(QStringLiteral("WarPrint")) ? &kWarranty1 : nullptr)
                             : tickedWarranty(ticks);
        if (m_shape.pictures) {
            // The distribution layout prints a warranty body even without a warranty.
            m_layout.setCaption(QStringLiteral("Label34"),
                                infoText(db, (rows ? rows : &kWarranty1)->body));
            // Unlike the body above, the signature needs a chosen warranty as well as the file.
            const QString sign = monoFile(QStringLiteral("Sign.jpg"));
            if (rows && QFileInfo::exists(sign))
                m_layout.setImage(QStringLiteral("imgSign"), sign);
        }
        // The return keeps a document with a warranty away from the hiding and moving below.
        // Label34 gets the same body text a second time in the picture layout, which does no harm.
        if (rows) {
            m_layout.setCaption(QStringLiteral("Label32"),
                                warrantyLines(db, *rows, firstOnly ? 3 : 4));
            m_layout.setCaption(QStringLiteral("Label34"), infoText(db, rows->body));
            return;
        }
        // A member that names no controls gives up the whole band. One that names them loses just
        // those, so whatever else stands in the band still prints.
        if (m_shape.warrantyControls.isEmpty()) {
            m_layout.setBandVisible(m_shape.warrantySection, false);
        } else {
            for (const QString& name : m_shape.warrantyControls)
                m_layout.setVisible(name, false);
        }
        // Without warranty and balance the balance block sits at the top of the footer.
        if (!m_call.showBalance && m_shape.balance != BalanceStyle::NoBalance && !firstOnly) {
            // The positions change here but not the visibility; balanceBlock() runs later and, as
            // showBalance is false in this case, hides the same controls.
            for (const char* name : kBalanceControls)
                m_layout.setTop(QLatin1String(name), 0);
        }
    }

    // This workstation's copy of the invoice's printed lines in `LastInv3`: a sale's lines
    // not wholly returned, a return's returned lines.
    void refillPadCopy()
    {
        Database& db = m_context.db;
        const QString qty = m_source.qty();
        // A line with Qty 10 and Ret 4 passes both filters, so it appears on the sale and on the
        // return. With Ret 10 only the return prints it, and with Ret 0 only the sale.
        const QString filter =
            m_call.isReturn ? QStringLiteral("Ret > 0") : QStringLiteral("Qty - Ret > 0");
        // The order of these eleven columns is fixed by the list of target names further down,
        // since values are matched by position.
        QSqlQuery lines = db.exec(
            QStringLiteral("SELECT ItemCode, ItemName, Tradeprice, %1, %2, Disc, Net, Stax, "
                           "retail, Batch, Expiry FROM Invoice WHERE InvNo = ? AND %3 "
                           "ORDER BY nbr")
                .arg(qty, m_source.bonus(), filter),
            params());
        std::vector<QList<Value>> rows;
        while (lines.next()) {
            // Numbers follow the lines kept, not nbr, so the printout has no gaps: if the second
            // of three lines is filtered out, the others become 1 and 2. The number fills the
            // first two target columns, SN and Disc1.
            const Value serial(qint32(rows.size() + 1));
            QList<Value> row = {serial, serial};
            // The limit equals the number of selected columns. Together with the two serials it
            // makes the thirteen values that the name list expects.
            for (int column = 0; column < 11; ++column)
                row << db.read(lines, column);
            rows.push_back(row);
        }
        NoProgress noProgress;
        // After SN and Disc1 the names follow the SELECT: ItemCode goes to Code, Tradeprice to
        // STP, the quantity to Stock and the bonus to Bon. These are the names DocumentSource uses
        // for PadCopy, so the lines query finds them.
        replaceWorkstationCopy(db, QStringLiteral("LastInv3"), key(),
                               {"SN", "Disc1", "Code", "Name", "STP", "Stock", "Bon", "Disc", "Net",
                                "stax", "Retail", "Batch", "Expiry"},
                               rows, noProgress, m_context.beforeCommit);
    }

    void header()
    {
        if (m_source.invoice())
            invoiceHeader();
        else
            cardHeader();
    }

    void invoiceHeader()
    {
        Database& db = m_context.db;
        QSqlQuery row = db.exec(QStringLiteral("SELECT AccNo, Name, Address, InvNo, dat, InvTime "
                                               "FROM InvPar WHERE InvNo = ?"),
                                params());
        // The header row is required even if lines exist. The exception stops the run before
        // finishDocument() is called.
        if (!row.next())
            throw ReportError(QStringLiteral("Invoice %1 is not saved.").arg(m_call.docNo));
        const Value accNo = db.read(row, 0);
        const QString name = db.read(row, 1).textOr(QString());
        const QString address = db.read(row, 2).textOr(QString());
        const QString cnic = cnicSuffix(db, accNo);
        m_layout.setCaption(QStringLiteral("Label6"), db.read(row, 3).textOr(QString()));
        m_layout.setCaption(
            QStringLiteral("Label22"),
            Formatter::format(db.read(row, 4).toVariant(), QStringLiteral("dd- MMM - yyyy")));
        // This style puts everything about the customer into Label25 and returns, leaving the
        // account, address, time and salesman labels alone.
        if (m_shape.header == HeaderStyle::NameWithAddress) {
            m_layout.setCaption(QStringLiteral("Label25"),
                                name + QLatin1Char(' ') + address + cnic);
            return;
        }
        // The CNIC suffix appears once in either case: behind the account number in Label24 for
        // this style, otherwise behind the name in Label25.
        const bool cnicWithAccount = m_shape.header == HeaderStyle::CnicWithAccount;
        m_layout.setCaption(QStringLiteral("Label24"),
                            accNo.textOr(QString()) + (cnicWithAccount ? cnic : QString()));
        m_layout.setCaption(QStringLiteral("Label25"), cnicWithAccount ? name : name + cnic);
        m_layout.setCaption(QStringLiteral("Label26"), address);
        m_layout.setCaption(QStringLiteral("Label23"),
                            invoiceTimeText(db.read(row, 5), m_context.now));
        m_layout.setCaption(QStringLiteral("Label28"), m_call.salesman);
    }

    // A purchase card names its supplier and shows no customer address, time or salesman.
    void cardHeader()
    {
        Database& db = m_context.db;
        m_layout.setCaption(QStringLiteral("Label1"), QStringLiteral("Card:"));
        m_layout.setCaption(QStringLiteral("Label2"), QStringLiteral("Code:"));
        // These labels are blanked and not hidden; Label28 is where invoiceHeader() puts the
        // salesman.
        setBlank({"Label17", "Label5", "Label28"});
        QString account;
        QString name;
        Value date;
        if (m_source.savedCard()) {
            const QString table = m_source.table == SourceTable::CardReturn
                                      ? QStringLiteral("StockReturn")
                                      : QStringLiteral("stcard");
            // The card's lines themselves carry party, name and date, so the header comes from the
            // first line by SNO. A card without lines counts as not saved.
            QSqlQuery row = db.exec(
                QStringLiteral("SELECT nbr, Party, Name, dat FROM %1 WHERE nbr = ? ORDER BY SNO")
                    .arg(table),
                params());
            if (!row.next())
                throw ReportError(QStringLiteral("Card %1 is not saved.").arg(m_call.docNo));
            account = db.read(row, 1).textOr(QString());
            name = db.read(row, 2).textOr(QString());
            date = db.read(row, 3);
            // This is the time of printing; the query above reads no time from the card.
            m_layout.setCaption(QStringLiteral("Label23"),
                                m_context.now.toString(QStringLiteral("hh:mm:ss")));
        } else {
            // The entry window's supplier boxes, as the caller hands them over.
            account = m_call.accountText;
            name = m_call.customerName;
            // An unsaved card has no stored date yet, so the day of printing stands in.
            date = Value(m_context.today);
            setBlank({"Label26", "Label23", "Label7"});
        }
        m_layout.setCaption(QStringLiteral("Label6"), QString::number(m_call.docNo));
        m_layout.setCaption(QStringLiteral("Label22"),
                            Formatter::format(date.toVariant(), QStringLiteral("dd- MMM - yyyy")));
        // The supplier's code is text here, so ValInt32() turns it into a number for the lookup.
        // An empty address leaves the name with one trailing space. The return skips Label24,
        // which this style does not use for the account.
        if (m_shape.header == HeaderStyle::NameWithAddress) {
            // The supplier's own address follows the name.
            const QString address =
                GetFieldValue(db, QStringLiteral("Topay"), QStringLiteral("Address"),
                              QStringLiteral("AccNo = ?"), {Value(ValInt32(account))})
                    .textOr(QString());
            m_layout.setCaption(QStringLiteral("Label25"), name + QLatin1Char(' ') + address);
            return;
        }
        m_layout.setCaption(QStringLiteral("Label24"), account);
        m_layout.setCaption(QStringLiteral("Label25"), name);
    }

    void totals()
    {
        Database& db = m_context.db;
        const QString qty = m_source.qty();
        // The total the document's ledger row holds: a sale's whole total, a return's and a
        // purchase card's to the paisa.
        const QString sum = m_source.sumQuery(m_source.net());
        // A card's sum is shown as SumColumnText() gives it. An invoice's sum is turned back into
        // a number first, because keptInvoiceTotalText() applies a different rule to sales than to
        // returns.
        const QString net = m_source.card()
                                ? SumColumnText(db, sum, params())
                                : keptInvoiceTotalText(m_source.table == SourceTable::SaleReturn,
                                                       Val(SumColumnText(db, sum, params())));
        m_layout.setCaption(QStringLiteral("Label31"), net);
        // Members that spell out the amount stop here, without discount, tax or item counts.
        // Label24 takes the business name, replacing anything the header put there, since totals()
        // runs after header().
        if (m_shape.totals == TotalsStyle::NetInWords) {
            // The words spell the amount that Label31 shows.
            m_layout.setCaption(QStringLiteral("Label20"), AmountInWords(Value(net)));
            m_layout.setCaption(QStringLiteral("Label24"), m_context.globals.businessName);
            return;
        }
        // The sum of the lines' discounts as the lines print them, to the paisa.
        m_layout.setCaption(
            QStringLiteral("Label30"),
            SumColumnText(db, m_source.sumQuery(m_source.discValue(db.dialect())), params()));
        // COUNT on the item code leaves out lines whose code is null. It counts lines, so an item
        // entered on two lines counts twice.
        const Value count = SumColumn(
            db, QStringLiteral("SELECT COUNT(%1)").arg(m_source.itemCode()) + m_source.from(),
            params());
        const QString countText = count.textOr(QStringLiteral("0"));
        // This style uses Label35 for the item count, so it must return before the tax total is
        // written to that same label. Its units are the quantity alone, without bonus.
        if (m_shape.count == CountStyle::UnitsAndItems) {
            const Value units = SumColumn(db, m_source.sumQuery(qty), params());
            m_layout.setCaption(QStringLiteral("Label19"),
                                QStringLiteral("Units :") + units.textOr(QStringLiteral("0")));
            m_layout.setCaption(QStringLiteral("Label35"), QStringLiteral("Items : ") + countText);
            return;
        }
        // Rounding happens inside the sum, line by line, and a null tax counts as 0. Two lines
        // with tax 0.251 on 4 units come to 1.004 each, are rounded to 1.00 and total 2.00;
        // rounding only the sum would give 2.01.
        m_layout.setCaption(QStringLiteral("Label35"),
                            SumColumnText(db,
                                          m_source.sumQuery(db.dialect().roundToCents(
                                              QStringLiteral("COALESCE(Stax, 0) * ") + qty)),
                                          params()));
        if (m_shape.count == CountStyle::Items) {
            m_layout.setCaption(QStringLiteral("Label19"), QStringLiteral("Items : ") + countText);
            return;
        }
        // Here bonus units count too: 10 sold with 2 free make 12. The format shows a whole
        // number.
        const Value units = SumColumn(
            db, m_source.sumQuery(qty + QStringLiteral(" + ") + m_source.bonus()), params());
        const QString text = Formatter::formatNumber(units.toDouble(), QStringLiteral("0"));
        // Units puts the bare number into Label19; the remaining style writes it with its own
        // wording into Label20.
        if (m_shape.count == CountStyle::Units)
            m_layout.setCaption(QStringLiteral("Label19"), text);
        else
            m_layout.setCaption(QStringLiteral("Label20"), QStringLiteral("Units : ") + text);
    }

    // Runs for invoices and cards alike and prints the amounts handed over in the call, without
    // reading the database. A member without a balance leaves at once, so none of these controls
    // is looked up in its layout.
    void balanceBlock()
    {
        if (m_shape.balance == BalanceStyle::NoBalance)
            return;
        const DocumentBalance& balance = m_call.balance;
        if (m_call.showBalance) {
            m_layout.setCaption(QStringLiteral("Label36"), money(balance.before));
            m_layout.setCaption(QStringLiteral("Label37"), money(balance.received));
            m_layout.setCaption(QStringLiteral("Label38"), money(balance.after));
            // The grand total is the balance with this document added, shown in two labels of its
            // own.
            if (m_shape.balance == BalanceStyle::WithGrandTotal) {
                m_layout.setCaption(QStringLiteral("Label21"), QStringLiteral("Grand Total :"));
                m_layout.setCaption(QStringLiteral("Label42"), money(balance.withDocument()));
            }
            return;
        }
        for (const char* name : kBalanceControls)
            m_layout.setVisible(QLatin1String(name), false);
        // Label21 and Label42 are not part of kBalanceControls, so they need hiding separately or
        // the grand total would remain on its own.
        if (m_shape.balance == BalanceStyle::WithGrandTotal) {
            m_layout.setVisible(QStringLiteral("Label21"), false);
            m_layout.setVisible(QStringLiteral("Label42"), false);
        }
    }

    DocumentPrintContext& m_context;
    const DocumentLayoutCall& m_call;
    const DocumentMemberShape& m_shape;
    ReportLayout m_layout;
    DocumentSource m_source;
};

} // namespace

// True means that the member is known, not that the print succeeded: a failure shown to the user
// also returns true. False means that no layout here belongs to the member and nothing was
// printed.
bool printDocumentLayout(DocumentPrintContext& context, const DocumentLayoutCall& call)
{
    const DocumentMemberShape* shape = documentMemberShape(call.member);
    // The official pad leaves its errors to the caller's printer box.
    if (shape && shape->padCopy) {
        DocumentRun(context, call, *shape).run();
        return true;
    }
    // The member is looked up among the document shapes first, then among the slips, and last by
    // name for the two layouts with functions of their own.
    try {
        if (shape)
            DocumentRun(context, call, *shape).run();
        else if (const SlipMemberShape* slip = slipMemberShape(call.member))
            printSlip(context, call, *slip);
        else if (call.member == DocumentMember::Personal)
            printPersonal(context, call);
        else if (call.member == DocumentMember::ByCompany)
            printByCompany(context, call);
        else
            return false;
    } catch (const std::exception& error) {
        // The error ends here after being shown, so callers see an exception only from the pad,
        // which runs outside this block.
        showReportFailure(context.prompt, error);
    }
    return true;
}

} // namespace vz::printing
