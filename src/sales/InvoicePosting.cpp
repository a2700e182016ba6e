/*
 * Lists invoices that have no ledger row and posts the one the user picks. open() empties the
 * boxes and fills the grid; a click copies a row's texts into `Text1` to `Text6`, and save()
 * builds the posting from those texts alone, so the boxes are the only link between list and
 * ledger. What the grid shows must therefore stay readable by post(). After a successful posting
 * the boxes are emptied and the list is searched again. Listing and posting errors both end in
 * showError().
 */
#include "sales/InvoicePosting.h"

#include "data/AppSession.h"
#include "data/KeyFilters.h"
#include "data/LedgerRepair.h"
#include "data/Money.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QLocale>

namespace vz {

namespace {

const QString kGrid = QStringLiteral("MSR");
const QString kInvoice = QStringLiteral("Text1");
const QString kAccount = QStringLiteral("Text2");
const QString kDate = QStringLiteral("Text4");
const QString kAmount = QStringLiteral("Text5");
const QString kReceived = QStringLiteral("Text6");
const QString kSave = QStringLiteral("Command1");
const QString kClose = QStringLiteral("Command2");
constexpr int kBoxes = 6;
constexpr int kEscape = 27;
// Red is the low byte and green the next one: 255 + 255 * 256 = 65535.
constexpr int kYellow = 65535;

// Shared by dateText() and post(): a date written to the grid has to parse back from the box with
// the same pattern.
const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

QString box(int index)
{
    return QStringLiteral("Text%1").arg(index);
}

QString cellText(const Value& v)
{
    return v.isNull() ? QStringLiteral("0") : v.toText();
}

// The C locale keeps the month names English on every machine, so 5 March 2024 gives
// "05-Mar-2024". A null date gives "0", which post() cannot parse and turns back into null.
QString dateText(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("0");
    const QDate date = v.toDate();
    return date.isValid() ? QLocale::c().toString(date, kDateFormat) : v.toText();
}

} // namespace

InvoicePosting::InvoicePosting(AppSession& session, std::function<void()> close)
    : m_session(session), m_close(std::move(close)), m_grid(std::make_unique<FlexGrid>())
{
    m_grid->setObjectName(kGrid);
    // The grid is also the context object, so the connection ends with the grid that this window
    // owns.
    QObject::connect(m_grid.get(), &QTableWidget::cellClicked, m_grid.get(),
                     [this](int row, int) { rowClicked(row); });
}

// Defined here because the header only forward-declares FlexGrid, and unique_ptr needs the
// complete type to delete it.
InvoicePosting::~InvoicePosting() = default;

void InvoicePosting::open()
{
    ClearAll();
    showInvoices();
}

void InvoicePosting::showInvoices()
{
    try {
        FillUnposted();
    } catch (const std::exception& e) {
        showError(e);
    }
}

void InvoicePosting::showError(const std::exception& error)
{
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                      QString::fromLocal8Bit(error.what()));
}

void InvoicePosting::FillUnposted()
{
    FlexGrid& grid = *m_grid;
    // The old list goes before the search, so a search that throws leaves no stale invoices to
    // click.
    grid.clear();
    grid.setRows(2);
    grid.setCols(2);

    // The search reads every invoice header against the ledger: beside the window.
    std::vector<UnpostedInvoice> invoices;
    // The worker's lambda only fills `invoices`, captured by reference; the grid is touched
    // outside it, once the call has returned.
    runOnWorker(m_session, QStringLiteral("Invoice Posting"),
                QStringLiteral("Finding the invoices not in the ledger"),
                [&](Database& db, WorkerProgress&) { invoices = unpostedInvoices(db); });

    static const char* const headers[8] = {"S.NO",  "InvNo", "CustAccNo", "Name",
                                           "Dated", "AccNo", "Amount",    "Rec"};
    grid.setCols(8);
    for (int c = 0; c < 8; ++c) {
        grid.setText(0, c, QString::fromLatin1(headers[c]));
        if (c > 0) {
            grid.setCellBold(0, c, true);
            grid.setColWidth(c, twipsToPixels(c >= 5 ? 800 : 1500));
        }
    }
    // One row more than the invoices, for the header. With none found only row 0 is left, which
    // rowClicked() ignores.
    grid.setRows(int(invoices.size()) + 1);
    for (int r = 1; r <= int(invoices.size()); ++r) {
        const UnpostedInvoice& invoice = invoices.at(size_t(r - 1));
        grid.setText(r, 0, QString::number(r));
        grid.setText(r, 1, QString::number(invoice.invNo));
        grid.setText(r, 2, QString::number(invoice.accountNo));
        grid.setText(r, 3, cellText(invoice.name));
        grid.setText(r, 4, dateText(invoice.date));
        // The ledger's account, which no listed invoice has.
        grid.setText(r, 5, QStringLiteral("0"));
        // The cast drops any fraction, and post() later reads this very text back as the invoice
        // amount.
        grid.setText(r, 6, QString::number(qint64(invoice.amount)));
        grid.setText(r, 7, Value(invoice.received).toText());
    }
}

void InvoicePosting::ClearAll()
{
    for (int i = 1; i <= kBoxes; ++i)
        m_screen.setText(box(i), QString());
    m_screen.setColours(kReceived, -1, -1);
}

void InvoicePosting::rowClicked(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    // Grid column for each box in turn. Column 5 (AccNo) has no box, so `Text5` takes column 6
    // (Amount) and `Text6` column 7 (Rec).
    static const int columns[kBoxes] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < kBoxes; ++i)
        m_screen.setText(box(i + 1), m_grid->text(row, columns[i]));
}

void InvoicePosting::receivedLostFocus()
{
    // Equal amounts pass: 500 received on 500 due stays white, 501 turns yellow.
    if (Val(m_screen.text(kReceived)) > Val(m_screen.text(kAmount))) {
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Amount Access"),
            QStringLiteral("Received Amount is greater than due amount."));
        m_screen.setBack(kReceived, kYellow);
    } else {
        m_screen.setBack(kReceived, forms::VbColour::White);
    }
}

void InvoicePosting::save()
{
    if (!(Val(m_screen.text(kAccount)) > 0))
        return;
    // Has to come before post(), which reads the same box again with Val and makes no check of its
    // own.
    if (!readBoxAmount(m_session.services.prompt, QStringLiteral("The amount received"),
                       m_screen.text(kReceived)))
        return;
    try {
        post();
    } catch (const std::exception& e) {
        showError(e);
        return;
    }
    // Reached only once the posting is committed. A failure to list again is caught in
    // showInvoices() and does not undo it.
    ClearAll();
    showInvoices();
}

void InvoicePosting::post()
{
    // The name in `Text3` is not carried over; the posting gets number, account, date, amount and
    // received.
    UnpostedInvoice invoice;
    invoice.invNo = static_cast<qint64>(Val(m_screen.text(kInvoice)));
    invoice.accountNo = static_cast<qint32>(Val(m_screen.text(kAccount)));
    const QDate date = QLocale::c().toDate(m_screen.text(kDate), kDateFormat);
    invoice.date = date.isValid() ? Value(date) : Value::null();
    invoice.amount = Val(m_screen.text(kAmount));
    invoice.received = Val(m_screen.text(kReceived));

    Database& db = m_session.db();
    Transaction tx(db);
    postToLedger(db, invoice);
    tx.commit();
}

UiPrompt* InvoicePosting::refusalPrompt()
{
    return &m_session.services.prompt;
}

forms::BoxForm InvoicePosting::boxForm(const QString& control)
{
    return control == kReceived ? forms::BoxForm::amount(QStringLiteral("The amount received"))
                                : forms::BoxForm();
}

int InvoicePosting::keyPress(const QString& control, int ascii)
{
    // Escape goes through unfiltered, as do all keys in the other boxes.
    return control == kReceived && ascii != kEscape ? DecimalKey(ascii) : ascii;
}

void InvoicePosting::focusArrived(const QString& control)
{
    const bool leaving = m_inReceived && control != kReceived;
    // Updated before the warning can appear: if the message itself moves the focus, the flag is
    // already false and the check does not run twice.
    m_inReceived = control == kReceived;
    if (leaving)
        receivedLostFocus();
}

void InvoicePosting::clicked(const QString& control)
{
    // Other controls are ignored. The callback is tested first because calling an empty
    // std::function throws.
    if (control == kSave)
        save();
    else if (control == kClose && m_close)
        m_close();
}

} // namespace vz
