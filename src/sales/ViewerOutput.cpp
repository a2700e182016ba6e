/*
 * Takes the invoice shown in the viewer out to paper or to a spreadsheet. Both printing paths go
 * through shown(), which rebuilds the invoice from the screen's texts and line array, so an
 * invoice must be displayed before it can be printed; the continuous run therefore loads each
 * number into the window first. The export takes its headings from the screen but reads its lines
 * from the Invoice table.
 */
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InvoiceLedger.h"
#include "data/ProgressDisplay.h"
#include "data/TextNumber.h"
#include "forms/ControlNames.h"
#include "forms/SheetExport.h"
#include "platform/SheetWriter.h"
#include "sales/InvoiceViewer.h"

namespace vz::sales {

using forms::indexed;

namespace {

// The order must match the SELECT in exportToExcel, because cells are read by position and these
// headings are placed over them.
const QStringList kSheetColumns = {QStringLiteral("ItemCode"), QStringLiteral("ItemName"),
                                   QStringLiteral("STP"),      QStringLiteral("Qty"),
                                   QStringLiteral("Bonus"),    QStringLiteral("Stax"),
                                   QStringLiteral("Disc"),     QStringLiteral("Net")};
constexpr int kSheetHeadingRow = 5;
// Counted from 1, so Net is column H; the total's formula spells that letter out and has to change
// along with this number.
constexpr int kSheetNetColumn = 8;

} // namespace

printing::ViewedInvoice InvoiceViewer::shown() const
{
    printing::ViewedInvoice s;
    s.number = qint64(Val(m_screen.text(QStringLiteral("Label16"))));
    s.account = ValInt32(m_screen.text(QStringLiteral("Text8")));
    s.name = m_screen.text(indexed(QStringLiteral("Label4"), 0));
    s.address = m_screen.text(indexed(QStringLiteral("Label4"), 1));
    s.date = m_shownDate;
    s.salesman = m_screen.text(QStringLiteral("Label9"));
    s.total = Val(m_screen.text(QStringLiteral("Label12")));
    // A shown invoice numbered below zero is a return whether or not the return tick is set.
    s.isReturn = returnMode() || isReturnNumber(s.number);
    // A negative count is raised to 0 before the cast, which would otherwise make it huge. The
    // loop also stops at the end of m_lines: a count of 3 over 10 slots gives 3 lines.
    const size_t count = size_t(std::max(ViewLineCount, 0));
    for (size_t i = 0; i < count && i < m_lines.size(); ++i) {
        const ViewLine& line = m_lines[i];
        printing::ViewedLine l;
        l.code = line.col[1];
        l.name = line.col[2];
        l.qty = Val(line.col[3]);
        l.bonus = Val(line.col[4]);
        l.tp = Val(line.col[5]);
        l.net = Val(line.col[6]);
        l.disc = Val(line.col[7]);
        l.stax = Val(line.col[9]);
        l.retail = Val(line.col[10]);
        l.batch = line.col[11];
        s.lines.push_back(l);
    }
    return s;
}

void InvoiceViewer::printShown()
{
    if (m_hooks.print)
        m_hooks.print(shown(), false);
}

void InvoiceViewer::continuousPrint()
{
    const QString fromText = m_screen.trimmed(QStringLiteral("Text9"));
    const QString toText = m_screen.trimmed(QStringLiteral("Text11"));
    if (fromText.isEmpty() || toText.isEmpty())
        return;
    UiPrompt& prompt = m_session.services.prompt;
    // Invoice numbers are 32-bit: a box beyond that is refused before anything is printed.
    const std::optional<qint32> fromNumber =
        boxWholeNumber(prompt, QStringLiteral("From Inv #"), fromText);
    // The second box is examined only when the first was accepted, so one bad entry brings one
    // message and the focus goes to the box that caused it.
    const std::optional<qint32> toNumber =
        fromNumber ? boxWholeNumber(prompt, QStringLiteral("To"), toText) : std::nullopt;
    if (!fromNumber || !toNumber) {
        setFocus(fromNumber ? QStringLiteral("Text11") : QStringLiteral("Text9"));
        return;
    }
    // Widened to 64 bits so that the loop counter can step past the largest 32-bit number without
    // overflowing.
    const qint64 from = *fromNumber;
    const qint64 to = *toNumber;
    if (to < from) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid"),
                       QStringLiteral("Starting Inv# is larger than ending inv#"));
        setFocus(QStringLiteral("Text9"));
        return;
    }
    // The highest stored number is the next free one less 1. If the lookup fails, 0 is used and
    // any positive start is refused as not existing.
    const qint64 largest = ignoringErrors(db(), qint64(0), [&] {
        return qint64(NextNumber(db(), QStringLiteral("invpar"), QStringLiteral("invno"))) - 1;
    });
    if (from > largest) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Invalid"),
                       QStringLiteral("Inv # ") + fromText + QStringLiteral(" does not exist"));
        setFocus(QStringLiteral("Text9"));
        return;
    }
    // Only invoices found and shown are printed, up to the browse limit.
    for (qint64 i = from; i <= to && i <= ViewLimit; ++i) {
        // The number is set and the old view cleared before the check for lines, so a skipped
        // number leaves nothing of the previous invoice behind to be printed.
        ViewInvNo = qint32(i);
        ClearView();
        if (!hasLines(ViewInvNo, true))
            continue;
        ShowInv();
        m_screen.setText(QStringLiteral("Text10"), QString());
        // A false result from the print hook ends the whole run, not just this invoice; the
        // invoice last shown stays in the window.
        if (m_hooks.print && !m_hooks.print(shown(), true))
            return;
    }
}

void InvoiceViewer::exportToExcel()
{
    NoProgress none;
    ProgressDisplay& progress = m_hooks.progress ? *m_hooks.progress : none;
    // The screen's texts and the invoice number are copied before fill is defined, so fill needs
    // just these copies and the database it is given, not the window's controls.
    const QString customer = QStringLiteral("Cust: ( ") + m_screen.text(QStringLiteral("Text8")) +
                             QStringLiteral(" ) ") +
                             m_screen.text(indexed(QStringLiteral("Label4"), 0));
    const QString address =
        QStringLiteral("Add :") + m_screen.text(indexed(QStringLiteral("Label4"), 1));
    const QString day = QStringLiteral("Date:") + m_screen.text(QStringLiteral("Label8"));
    const qint32 invNo = ViewInvNo;
    const auto fill = [&](Database& db, ProgressDisplay& copying) {
        SheetWriter sheet;
        sheet.setText(1, 3, QStringLiteral("INVOICE"));
        sheet.setText(2, 1, customer);
        sheet.setText(3, 1, address);
        sheet.setText(2, 6, QStringLiteral("Inv. #  ") + QString::number(invNo));
        sheet.setText(3, 6, day);

        // Every stored line, the returned ones too, with their sold quantities.
        QList<QList<Value>> lines;
        QSqlQuery q = db.exec(QStringLiteral("SELECT ItemCode, ItemName, Tradeprice, Qty, Bonus, "
                                             "Stax, Disc, Net FROM Invoice WHERE InvNo = ? "
                                             "ORDER BY nbr"),
                              {Value(invNo)});
        while (q.next()) {
            QList<Value> line;
            for (int column = 0; column < kSheetColumns.size(); ++column)
                line << db.read(q, column);
            lines << line;
        }
        const int n = int(lines.size());
        for (int column = 0; column < kSheetColumns.size(); ++column)
            sheet.setText(kSheetHeadingRow, column + 1, kSheetColumns[column]);
        const double total =
            forms::putRows(sheet, copying, kSheetHeadingRow + 1, lines, kSheetNetColumn);
        // The total leaves two blank rows under the lines. With 3 lines, they fill rows 6 to 8,
        // the formula is SUM(H6:H8) and the total stands in row 11.
        sheet.setText(n + 8, 1, QStringLiteral("TOTAL:"));
        // The total sums the net amounts of the lines just written.
        sheet.setFormula(n + 8, kSheetNetColumn,
                         QStringLiteral("=SUM(H6:H%1)").arg(kSheetHeadingRow + n), total);
        forms::saveInExcelFolder(m_session, sheet, QStringLiteral("Invoice.xlsx"));
        // The number of lines written is the result handed back to runSheetExport.
        return n;
    };
    forms::runSheetExport(m_session, progress, QStringLiteral("INVOICE"), fill);
}

} // namespace vz::sales
