/*
 * Runs the salesman window: it keeps salesman records by code and starts a register report for one
 * salesman. The texts, ticks and enabled frames live in the screen object, which the key, typing,
 * click and grid handlers read and change. open() must run first, since it fills the boxes, lists
 * and grid that the handlers work from. Saving and deleting go through the store functions and
 * then refill the grid, so the list follows the table. The report turns the ticked filters into
 * one filter value and a matching set of captions, and its work table is filled just before the
 * rows are printed.
 */
#include "distribution/SalesmanBook.h"

#include "data/AppSession.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/TextNumber.h"
#include "distribution/DistributionPanel.h"
#include "distribution/SalesmanStore.h"
#include "forms/ClosedDataRefusal.h"
#include "forms/ReportRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "report/Formatter.h"

#include <cmath>

namespace vz::distribution {

namespace {

using namespace SalesmanControls;

// Each filter tick and the frame it enables.
const std::pair<const char*, const char*> kSalesmanFilters[] = {
    {"Check1", "Frame3"}, {"Check2", "Frame4"}, {"Check3", "Frame5"},
    {"Check4", "Frame6"}, {"Check5", "Frame7"},
};

// A box's number as the master reads it: its leading number, whole when it is whole.
Value salesmanNumber(const QString& text)
{
    // Whole values below 2^31 in size are bound as integers and the rest as doubles: "7" becomes
    // the integer 7, while "7.5" stays 7.5 and so matches no whole code.
    const double number = Val(text);
    if (number == std::trunc(number) && std::abs(number) < 2147483648.0)
        return Value(qint64(number));
    return Value(number);
}

} // namespace

// The session is held by reference and must outlive this object. The grid exists from here on but
// stays empty until open() fills it.
SalesmanBook::SalesmanBook(AppSession& session, forms::WindowHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_grid(std::make_unique<FlexGrid>())
{
}

// Defined here because destroying the owned grid needs the complete FlexGrid type, which this file
// includes.
SalesmanBook::~SalesmanBook() = default;

Database& SalesmanBook::db()
{
    return m_session.db();
}

UiPrompt& SalesmanBook::prompt()
{
    return m_session.services.prompt;
}

// Sets the starting state: the current month up to today, the next salesman code, the invoice
// range, the lists and the filters. Each database read has its own catch, so one that fails leaves
// its box or list as it was and the rest of the window still opens.
void SalesmanBook::open()
{
    const QDate today = m_session.services.clock.today();
    // Goes back to the first of the month: on the 17th it adds 1 - 17 = -16 days. The ISO form is
    // the one showRegister() parses again.
    m_screen.setText(FromDate, today.addDays(1 - today.day()).toString(Qt::ISODate));
    m_screen.setText(ToDate, today.toString(Qt::ISODate));
    showNextCode();
    m_screen.setText(FromInvoice, QStringLiteral("1"));
    try {
        // One below the next number, so a next number of 251 gives the range 1 to 250.
        m_screen.setText(ToInvoice, QString::number(NextNumber(db(), "InvPar", "InvNo") - 1));
    } catch (const std::exception&) {
    }
    fillGrid();
    const auto fillCombo = [&](const char* combo, const QString& statement) {
        try {
            const QStringList items = ListItems(db(), statement, {}, true);
            m_screen.setEntries(combo, items);
            // The first entry is preselected; value(0) gives an empty text when the list has no
            // entries.
            m_screen.setText(combo, items.value(0));
        } catch (const std::exception&) {
        }
    };
    fillCombo(Area, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"));
    fillCombo(Company, QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO"));
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    for (const char* combo : {FromGroup, ToGroup}) {
        m_screen.setEntries(combo, letters);
        m_screen.setText(combo, QStringLiteral("A"));
    }
    // Tick and frame are set together so that they agree from the start; later textTyped() keeps
    // them in step.
    for (const auto& [tick, frame] : kSalesmanFilters) {
        m_screen.setText(tick, QStringLiteral("0"));
        m_screen.setEnabled(frame, false);
    }
}

// Columns 1 to 3 hold the code, the name and the Address column shown as PhoneNo; gridClicked()
// relies on this order.
void SalesmanBook::fillGrid()
{
    try {
        FillGrid(db(),
                 QStringLiteral("SELECT SID, Name, Address AS PhoneNo FROM Saleman ORDER BY SID"),
                 {}, *m_grid);
    } catch (const std::exception&) {
    }
    // Widths are in twips. Column 0 gets no width and is therefore hidden, and the loop stops
    // early if a failed read left fewer than four columns.
    const int widths[] = {0, 600, 2000, 3000};
    for (int col = 0; col < 4 && col < m_grid->cols(); ++col)
        m_grid->setColWidth(col, twipsToPixels(widths[col]));
}

void SalesmanBook::showNextCode()
{
    try {
        m_screen.setText(Code, QString::number(NextNumber(db(), "Saleman", "SID")));
    } catch (const std::exception&) {
    }
}

UiPrompt* SalesmanBook::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The salesman's number and the invoice range are read as whole numbers.
forms::BoxForm SalesmanBook::boxForm(const QString& control)
{
    if (control == QLatin1String(Code))
        return forms::BoxForm::whole(QStringLiteral("Salesman ID"));
    if (control == QLatin1String(FromInvoice))
        return forms::BoxForm::whole(QStringLiteral("Invoice From"));
    if (control == QLatin1String(ToInvoice))
        return forms::BoxForm::whole(QStringLiteral("Invoice To"));
    return {};
}

// Returns the key to pass on, or 0 to swallow it. Enter leads through the entry: from the code it
// looks the salesman up and lands on the name, then goes to the mobile box and then to the save
// button.
int SalesmanBook::keyPress(const QString& control, int ascii)
{
    if (control == QLatin1String(Code)) {
        // The code box tests the filtered key, so Enter has to come through DecimalKey() unchanged
        // to start the lookup.
        const int key = DecimalKey(ascii);
        if (key == '\r') {
            lookUp();
            return 0;
        }
        return key;
    }
    if (ascii == '\r' && control == QLatin1String(Name)) {
        m_screen.placeFocus(Mobile);
        return 0;
    }
    if (ascii == '\r' && control == QLatin1String(Mobile)) {
        m_screen.placeFocus(Save);
        return 0;
    }
    return ascii;
}

// Both boxes are emptied before the read, so an unknown code or a failed read never leaves another
// salesman's details beside the new code.
void SalesmanBook::lookUp()
{
    m_screen.setText(Name, QString());
    m_screen.setText(Mobile, QString());
    const Value code = salesmanNumber(m_screen.text(Code));
    try {
        QSqlQuery rows =
            db().exec(QStringLiteral("SELECT Name, Address FROM Saleman WHERE SID = ?"), {code});
        QStringList found;
        int count = 0;
        while (rows.next()) {
            // Only the first row is kept but counting goes on, so a code stored twice is
            // recognised below and fills nothing.
            if (++count == 1)
                found = {db().read(rows, 0).textOr({}), db().read(rows, 1).textOr({})};
        }
        if (count == 1) {
            m_screen.setText(Name, found.value(0));
            m_screen.setText(Mobile, found.value(1));
        }
    } catch (const std::exception&) {
    }
    // Reached whether or not a salesman was found, so a new one can be typed in straight away.
    m_screen.placeFocus(Name);
}

// The text is stored first; then, if the control is a filter tick, its frame is enabled for "1"
// and disabled for anything else.
void SalesmanBook::textTyped(const QString& control, const QString& text)
{
    m_screen.textTyped(control, text);
    for (const auto& [tick, frame] : kSalesmanFilters) {
        if (control == QLatin1String(tick))
            m_screen.setEnabled(frame, text == QLatin1String("1"));
    }
}

void SalesmanBook::clicked(const QString& control)
{
    if (control == QLatin1String(Save))
        save();
    else if (control == QLatin1String(Clear))
        clear();
    else if (control == QLatin1String(Delete))
        remove();
    else if (control == QLatin1String(Report))
        showRegister();
    else if (control == QLatin1String(Close) && m_hooks.close)
        m_hooks.close();
}

// Copies the clicked salesman into the boxes without another read. Row 0 is refused as the
// heading, and four columns are needed because column 3 is read.
void SalesmanBook::gridClicked(int row)
{
    if (row < 1 || row >= m_grid->rows() || m_grid->cols() < 4)
        return;
    m_screen.setText(Code, m_grid->text(row, 1));
    m_screen.setText(Name, m_grid->text(row, 2));
    m_screen.setText(Mobile, m_grid->text(row, 3));
}

// Checks that the data is open and the three boxes are filled, asks before replacing, then stores
// and refills the grid. The code is rounded with halves going to the even number under the default
// rounding mode: 2.5 is saved as 2 and 3.5 as 4.
void SalesmanBook::save()
{
    if (forms::refusedForClosedData(m_session))
        return;
    if (m_screen.isEmpty(Code) || m_screen.isEmpty(Name) || m_screen.isEmpty(Mobile))
        return;
    // The code column holds whole numbers: a typed fraction is rounded as a whole-number column
    // takes it.
    const qint64 code = qint64(std::nearbyint(Val(m_screen.text(Code))));
    // A stored code is replaced only when the user says so, as the company, supplier and area
    // cards ask: a code typed by mistake, or taken as the next free one by two workstations at
    // once, would overwrite another salesman.
    Value stored;
    try {
        stored =
            db().scalar(QStringLiteral("SELECT Name FROM Saleman WHERE SID = ?"), {Value(code)});
    } catch (const std::exception&) {
    }
    // Answering No returns before anything is written and leaves the typed values in the boxes.
    if (!stored.isEmpty() &&
        prompt().ask(PromptIcon::Information, QStringLiteral("Salesman Exists"),
                     QStringLiteral("Salesman exists with the name ") +
                         stored.textOr(QString()).toUpper() +
                         QStringLiteral(". Do you want to replace?"),
                     PromptAnswer::No) == PromptAnswer::No)
        return;
    // On failure the boxes keep their texts, so the user can correct them and save again.
    try {
        saveSalesman(db(), code, m_screen.trimmed(Name), m_screen.trimmed(Mobile),
                     m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Save"),
                         QString::fromUtf8(error.what()));
        return;
    }
    fillGrid();
    prompt().message(PromptIcon::Information, QStringLiteral("Save"),
                     QStringLiteral("Record Saved"));
    m_screen.placeFocus(Clear);
}

// Prepares the next entry: the code moves on to the next number, while the report filters keep
// their settings.
void SalesmanBook::clear()
{
    showNextCode();
    m_screen.setText(Name, QString());
    m_screen.setText(Mobile, QString());
    m_screen.placeFocus(Name);
}

void SalesmanBook::remove()
{
    if (forms::refusedForClosedData(m_session))
        return;
    bool numeric = false;
    // The whole trimmed text must be a number. "12a" is refused here although its leading number
    // is 12, so a mistyped code does not delete salesman 12; an empty box is refused as well.
    m_screen.trimmed(Code).toDouble(&numeric);
    if (!numeric) {
        prompt().message(PromptIcon::None, QString(),
                         QStringLiteral("SID Not valid. Can not delete"));
        return;
    }
    SalesmanDeletion done = SalesmanDeletion::HasInvoices;
    try {
        done = deleteSalesman(db(), salesmanNumber(m_screen.text(Code)), m_hooks.beforeCommit);
    } catch (const std::exception& error) {
        prompt().message(PromptIcon::Critical, QStringLiteral("Delete"),
                         QString::fromUtf8(error.what()));
        return;
    }
    // A salesman with invoices comes back as a result, not as an exception, and gets his own
    // message; the grid is then left alone.
    if (done == SalesmanDeletion::HasInvoices) {
        prompt().message(
            PromptIcon::Critical, QStringLiteral("Deletion"),
            QStringLiteral("The Saleman has records associated with him. It can not be deleted"));
        return;
    }
    prompt().message(PromptIcon::Information, QStringLiteral("Delete"),
                     QStringLiteral("Record Deleted"));
    fillGrid();
}

// Builds the request when runReport() calls the lambda. Each ticked filter sets one optional part
// of the filter and adds the caption that states it, so the printed heading names the limits in
// force; the salesman always applies.
void SalesmanBook::showRegister()
{
    forms::runReport(m_session, m_hooks.reports, [this]() -> std::optional<forms::ReportRequest> {
        const auto ticked = [this](const char* tick) {
            return m_screen.text(tick) == QLatin1String("1");
        };
        const QString dateFormat = QStringLiteral("dd-mmm-yyyy");
        SalesmanRegisterFilter filter;
        filter.salesman = salesmanNumber(m_screen.text(Code));
        QList<std::pair<QString, QString>> captions{
            {QStringLiteral("Label2"), QStringLiteral("Saleman: ") + filter.salesman.toText() +
                                           QStringLiteral("  ") + m_screen.text(Name)}};
        if (ticked("Check1")) {
            const auto day = [this](const char* picker) {
                // Only the first ten characters are parsed, so a time after the day is ignored:
                // "2024-03-05 00:00" gives 5 March 2024. A text that is not an ISO date gives an
                // invalid date.
                return QDate::fromString(m_screen.text(picker).left(10), Qt::ISODate);
            };
            filter.dates = std::pair(day(FromDate), day(ToDate));
            captions.append({QStringLiteral("Label3"),
                             QStringLiteral("From :") +
                                 Formatter::formatDate(filter.dates->first, dateFormat) +
                                 QStringLiteral("  To : ") +
                                 Formatter::formatDate(filter.dates->second, dateFormat)});
        }
        if (ticked("Check2")) {
            filter.invoices = std::pair(salesmanNumber(m_screen.text(FromInvoice)),
                                        salesmanNumber(m_screen.text(ToInvoice)));
            captions.append({QStringLiteral("Label4"), QStringLiteral("From Inv No :") +
                                                           filter.invoices->first.toText() +
                                                           QStringLiteral("    To Inv No : ") +
                                                           filter.invoices->second.toText()});
        }
        // A list item's code is its whole leading number; an item without one (an empty list)
        // matches nothing.
        const auto codeOf = [this](const char* combo) {
            return DistributionPanel::leadingNumber(m_screen.text(combo)).value_or(-1);
        };
        if (ticked("Check3")) {
            // The code at the front of the entry goes into the filter, while the caption shows the
            // entry in full.
            filter.area = codeOf(Area);
            captions.append(
                {QStringLiteral("Label5"), QStringLiteral("Area Name : ") + m_screen.text(Area)});
        }
        if (ticked("Check4")) {
            filter.company = codeOf(Company);
            captions.append({QStringLiteral("Label6"),
                             QStringLiteral("Company Name : ") + m_screen.text(Company)});
        }
        if (ticked("Check5")) {
            filter.groups = std::pair(m_screen.text(FromGroup), m_screen.text(ToGroup));
            captions.append({QStringLiteral("Label7"),
                             QStringLiteral("From Group :") + filter.groups->first +
                                 QStringLiteral("   To Group : ") + filter.groups->second});
        }
        // The workstation key ties the written lines, the row query and the total together, so all
        // three must use the same one.
        const QString key = m_session.globals.workstationKey;
        forms::ReportRequest request(QStringLiteral("rptSaleman"), salesmanRegisterRows(key),
                                     captions);
        // The salesman's lines are written to the work table and added up beside the window.
        request.preparing = QStringLiteral("Salesman Register");
        // Key, filter and hook are captured by value because this step runs after the enclosing
        // lambda has returned and its locals are gone.
        request.prepare = [key, filter, beforeCommit = m_hooks.beforeCommit](
                              Database& db, forms::ReportRequest& asked) {
            // The lines must be written before the total is read, because the total is summed from
            // them; its caption can therefore only be added here.
            writeSalesmanRegister(db, key, filter, beforeCommit);
            const BoundQuery total = salesmanRegisterTotal(key);
            asked.captions.append(
                {QStringLiteral("Label14"), SumColumnText(db, total.sql, total.params)});
        };
        return request;
    });
}

} // namespace vz::distribution
