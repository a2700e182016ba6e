/*
 * Runs the company reports panel: it keeps the control values in m_screen, sends a clicked button
 * to its export or list, and writes the files that export plans describe. open fills the controls,
 * and ExportFilters and withConditions turn them into SQL conditions with bound values. runExport
 * builds a plan's sections from the controls, then has writeFile run them on a worker with a
 * connection of its own and reports the outcome. The code box is stored when the focus leaves it
 * or a button is clicked.
 */
#include "distribution/CompanyReports.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/InfoStore.h"
#include "data/Transaction.h"
#include "data/WorkerRun.h"
#include "distribution/CompanyFileExports.h"
#include "distribution/DistributionPanel.h"
#include "platform/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlRecord>

namespace vz::distribution {

namespace {

const QString kCompany = QLatin1String(CompanyControls::Company);
const QString kGroupFrom = QLatin1String(CompanyControls::GroupFrom);
const QString kGroupTo = QLatin1String(CompanyControls::GroupTo);
const QString kFrom = QLatin1String(CompanyControls::From);
const QString kTo = QLatin1String(CompanyControls::To);
const QString kCode = QLatin1String(CompanyControls::Code);
const QString kFileCompleted = QStringLiteral("File Completed");
const QString kNotWritten = QStringLiteral("File Not Written");
const QString kWriting = QStringLiteral("Writing the file");
// How often the wait's box hears how many lines are written.
constexpr qsizetype kLinesBetweenTellings = 1000;

// Clear and Close are not in this table, as clicked handles them before searching it. The table is
// built on first use and shared by all panels.
const std::vector<std::pair<QString, void (*)(CompanyReports&)>>& companyButtons()
{
    static const std::vector<std::pair<QString, void (*)(CompanyReports&)>> buttons = {
        {QStringLiteral("Command1"), &showCustomerList},
        {QStringLiteral("Command2"), &showProductList},
        {QStringLiteral("Command3"), &showSaleLinesList},
        {QStringLiteral("Command6"), &exportDsrCustomers},
        {QStringLiteral("Command7"), &exportDsrProducts},
        {QStringLiteral("Command8"), &exportDsrSaleLines},
        {QStringLiteral("Command9"), &exportDsrStock},
        {QStringLiteral("Command4"), &exportCodeFolderCustomers},
        {QStringLiteral("Command17"), &exportCodeFolderProducts},
        {QStringLiteral("Command22"), &exportCodeFolderSaleLines},
        {QStringLiteral("Command16"), &exportCodeFolderStock},
        {QStringLiteral("Command18"), &exportCodeFolderBatches},
        {QStringLiteral("Command24"), &openCodeFolder},
        {QStringLiteral("Command12"), &exportKebCustomers},
        {QStringLiteral("Command11"), &exportKebInvoiceLines},
        {QStringLiteral("Command15"), &exportKebDollarCustomers},
        {QStringLiteral("Command14"), &exportKebDollarInvoiceLines},
        {QStringLiteral("Command13"), &exportKebDollarProducts},
        {QStringLiteral("Command19"), &exportZqCustomers},
        {QStringLiteral("Command20"), &exportZqInvoiceLines},
        {QStringLiteral("Command21"), &exportZqStock},
        {QStringLiteral("Command26"), &exportLumoCustomers},
        {QStringLiteral("Command25"), &exportLumoInvoiceLines},
    };
    return buttons;
}

// Each opening step that fails is passed over.
template <typename Step> void companyStep(Step step)
{
    // What a step did before it threw stays done. saveCode runs through here too, so a code that
    // cannot be stored raises no message.
    try {
        step();
    } catch (const std::exception&) {
    }
}

} // namespace

BoundQuery ExportFilters::date(const QString& column) const
{
    // The column goes into the SQL text as it is, so it must be a name from the code and not a
    // typed value; the dates are bound in the order of their markers.
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?"),
            {Value(from), Value(to)}};
}

BoundQuery ExportFilters::sameCompany(const QString& column) const
{
    return {column + QStringLiteral(" = ?"), {Value(company)}};
}

BoundQuery ExportFilters::companyLinesOfPeriod(const QString& line) const
{
    // The lines of the period's invoices lie between the smallest and the largest number the
    // period's invoices take, sales (above 0) and returns (0 and below) apart, as each kind is
    // numbered on its own: invoices are numbered as they are made, so each range holds about the
    // period's invoices only. The numbers are taken with "+ 0" so that no engine looks for them
    // along the number index, which would walk every invoice before a late period.
    const QString bound = QStringLiteral("(SELECT %1(InvNo + 0) FROM InvPar WHERE InvNo %2 AND "
                                         "dat >= ? AND dat <= ?)");
    // If the period's sales are numbered 120 to 150 and its returns -8 to -5, the lines of those
    // two ranges are taken. This narrows the search but does not test the date: an invoice
    // numbered 130 with a date outside the period passes as well, so a query that needs the exact
    // period must add date(). When the period has no invoice of one kind, MIN and MAX are Null and
    // that half matches nothing.
    const QString invNo = line + QStringLiteral(".InvNo");
    const auto within = [&](const QString& kind) {
        return QStringLiteral("%1 >= %2 AND %1 <= %3")
            .arg(invNo, bound.arg(QStringLiteral("MIN"), kind),
                 bound.arg(QStringLiteral("MAX"), kind));
    };
    // Each of the four subqueries, MIN and MAX for sales and for returns, has two date markers.
    // The period is therefore bound four times after the company, nine values in all, in the order
    // of the markers.
    const QList<Value> period = {Value(from), Value(to)};
    return {QStringLiteral("%1.Cmp = ? AND (%2 OR %3)")
                .arg(line, within(QStringLiteral("> 0")), within(QStringLiteral("<= 0"))),
            QList<Value>{Value(company)} + period + period + period + period};
}

BoundQuery ExportFilters::group(const QString& column) const
{
    // Both ends count, and a range whose first group sorts after its last matches nothing.
    return {column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?"),
            {Value(groupFrom), Value(groupTo)}};
}

// The base "SELECT a FROM t" with the conditions x and y and the tail " ORDER BY a" gives "SELECT
// a FROM t WHERE x AND y ORDER BY a". Only the conditions bring values, so base and tail must hold
// no markers. Conditions are joined without brackets: one with an OR at its top level must bring
// its own, as companyLinesOfPeriod does.
BoundQuery withConditions(const QString& base, const QList<BoundQuery>& conditions,
                          const QString& tail)
{
    BoundQuery out{base, {}};
    // A WHERE of the statement itself, not of a subquery in brackets.
    bool first = true;
    // The depth is 0 outside brackets, which keeps the WHERE of a subquery from counting. The word
    // is recognised only with a plain space on both sides, so the base must be written that way.
    int depth = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
        const QChar c = base.at(i);
        depth += c == QLatin1Char('(') ? 1 : c == QLatin1Char(')') ? -1 : 0;
        if (depth == 0 &&
            base.mid(i, 7).compare(QLatin1String(" WHERE "), Qt::CaseInsensitive) == 0)
            first = false;
    }
    for (const BoundQuery& condition : conditions) {
        out.sql += first ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ");
        out.sql += condition.sql;
        out.params += condition.params;
        first = false;
    }
    out.sql += tail;
    return out;
}

CompanyReports::CompanyReports(AppSession& session, CompanyReportsHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

Database& CompanyReports::db()
{
    return m_session.db();
}

void CompanyReports::open()
{
    const QDate today = m_session.services.clock.today();
    // The first day of the month: on the 17th, 1 - 17 moves the date back by 16 days.
    m_screen.setText(kFrom, today.addDays(1 - today.day()).toString(Qt::ISODate));
    m_screen.setText(kTo, today.toString(Qt::ISODate));
    companyStep([&] {
        // The number is selected first because company() reads it back from the start of the
        // chosen item. With no companies the box gets an empty text, which company() reports as no
        // choice.
        const QStringList companies = ListItems(
            db(), QStringLiteral("SELECT SNO, Name FROM company ORDER BY SNO"), {}, true, true);
        m_screen.setEntries(kCompany, companies);
        m_screen.setText(kCompany, companies.value(0));
        m_screen.setRow(kCompany, 0);
    });
    QStringList letters;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        letters << QString(QLatin1Char(letter));
    m_screen.setEntries(kGroupFrom, letters);
    m_screen.setText(kGroupFrom, QStringLiteral("A"));
    m_screen.setEntries(kGroupTo, letters);
    m_screen.setText(kGroupTo, QStringLiteral("Z"));
    // The results are not looked at here: runExport makes its plan's folder again and reports a
    // failure then.
    for (const char* folder : {"Data\\DSR", "Data\\KEB", "Data\\KEB2"})
        AppPaths::ensureFolder(m_session.services.paths.underData(QLatin1String(folder)));
    companyStep([&] {
        // This is the place saveCode writes to, so the box opens with the stored code.
        const Value stored = InfoStore(db()).read(1, InfoColumn::Valu);
        if (stored.isEmpty())
            m_screen.setText(kCode, QString());
        else if (!stored.isNull())
            m_screen.setText(kCode, stored.textOr({}));
    });
}

// An empty box gives no value, which differs from a company numbered 0; runExport uses this to
// refuse a plan that needs a company.
std::optional<qint32> CompanyReports::company() const
{
    const QString item = m_screen.trimmed(kCompany);
    if (item.isEmpty())
        return std::nullopt;
    return DistributionPanel::leadingNumber(item);
}

// Reads the controls as they stand at the call. Only the first ten characters of a date box count,
// so a time after "YYYY-MM-DD" is ignored, and a text that is no date gives an invalid QDate. No
// chosen company becomes 0 here, so the check for a missing one has to be made on company() and
// not on the filters.
ExportFilters CompanyReports::BuildExportFilters() const
{
    ExportFilters filters;
    filters.from = QDate::fromString(m_screen.text(kFrom).left(10), Qt::ISODate);
    filters.to = QDate::fromString(m_screen.text(kTo).left(10), Qt::ISODate);
    filters.company = company().value_or(0);
    filters.groupFrom = m_screen.text(kGroupFrom);
    filters.groupTo = m_screen.text(kGroupTo);
    return filters;
}

// Keeps the blanks as typed. The file lines get the code in this form, while folder names and the
// stored code use trimmedCode().
QString CompanyReports::code() const
{
    return m_screen.text(kCode);
}

QString CompanyReports::dataFolder(const QString& name) const
{
    return m_session.services.paths.underData(QStringLiteral("Data\\") + name);
}

bool CompanyReports::codeNamesFiles()
{
    // Blanks are allowed inside the code but not at its ends: "AB 12" passes, while an empty code,
    // "A/B" and ".." do not, as neither path separators nor dots are in the set.
    static const QRegularExpression allowed(
        QStringLiteral("^[A-Za-z0-9_-]([A-Za-z0-9 _-]*[A-Za-z0-9_-])?$"));
    if (allowed.match(trimmedCode()).hasMatch())
        return true;
    m_session.services.prompt.message(
        PromptIcon::Critical, QStringLiteral("DSR Code"),
        QStringLiteral("The DSR code \"%1\" cannot name a folder or file: use letters, digits, "
                       "\"-\" and \"_\" only. Nothing was written.")
            .arg(code()));
    m_screen.placeFocus(kCode);
    return false;
}

// No value means the export must not go on. The prefix is put directly before the code, so it has
// to end in a separator when the code is to name a folder of its own.
std::optional<QString> CompanyReports::codeFolder(const QString& prefix)
{
    if (!codeNamesFiles())
        return std::nullopt;
    const QString folder = dataFolder(prefix + trimmedCode());
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

void CompanyReports::refuseWithoutCompany()
{
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Company ??"),
                                      QStringLiteral("Select a company please."));
    m_screen.placeFocus(kCompany);
}

namespace {

// Turns a failed write into an exception, so that writeFile is left before its commit and
// runExport can report the error.
void writeCompanyBytes(WholeFile& file, const QByteArray& bytes)
{
    QString error;
    if (!file.write(bytes, &error))
        throw std::runtime_error(error.toStdString());
}

} // namespace

// Returns false when the export was refused or failed, and true when it ran to its end, even if it
// found no records. The plan's after step runs only once the file is complete and its message has
// been shown.
bool CompanyReports::runExport(const ExportPlan& plan)
{
    UiPrompt& prompt = m_session.services.prompt;
    const QString path = QDir(plan.folder).filePath(plan.fileName);
    // The worker sets this through a reference, and sections and code are captured the same way,
    // so runOnWorker must not return before the work is over.
    qsizetype lines = 0;
    try {
        if (plan.folder.isEmpty() || !AppPaths::ensureFolder(plan.folder))
            throw std::runtime_error(
                QStringLiteral("The folder %1 cannot be made.").arg(plan.folder).toStdString());
        // The earlier file stays as it is until the new one is whole (WholeFile): a refusal, a
        // failure or an empty result leaves it untouched.
        if (plan.needsCompany && !company()) {
            refuseWithoutCompany();
            return false;
        }
        // The statements are built from the controls here; they run, with the file's writing,
        // on a worker: a year of a company's lines takes longer than the window may wait.
        const std::vector<FileSection> sections =
            plan.sections ? plan.sections() : std::vector<FileSection>{};
        // Read before the worker starts, like the sections, so that the worker touches no control.
        const QString code = this->code();
        runOnWorker(m_session, plan.fileName, kWriting,
                    [&](Database& own, WorkerProgress& progress) {
                        // The plan's preparation uses the same connection as the queries and is
                        // finished before the first of them runs. It stays outside the
                        // aroundWriting hook.
                        if (plan.prepare)
                            plan.prepare(own);
                        const auto writing = [&] {
                            lines = writeFile(own, plan, sections, code, path, progress);
                        };
                        // The hook has to call the step it is given: otherwise no file is written
                        // and the line count stays 0.
                        if (m_hooks.aroundWriting)
                            m_hooks.aroundWriting(own, writing);
                        else
                            writing();
                    });
    } catch (const FieldRefused& refused) {
        // FieldRefused is a runtime_error too, so it must be caught before the general case. Its
        // message already names the file and the line and is shown unchanged.
        prompt.message(PromptIcon::Critical, kNotWritten, refused.message());
        return false;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, kNotWritten,
                       QStringLiteral("%1 was not written: %2")
                           .arg(plan.fileName, QString::fromStdString(error.what())));
        return false;
    }
    // writeFile has cancelled the new file in this case, so there is nothing to clean up.
    if (lines == 0 && plan.refuseEmpty) {
        prompt.message(PromptIcon::Critical, QStringLiteral("No Record"),
                       QStringLiteral("No record found. Can not Create report."));
        return true;
    }
    prompt.message(PromptIcon::Information, kFileCompleted, plan.completion);
    if (plan.after)
        plan.after();
    return true;
}

qsizetype CompanyReports::writeFile(Database& db, const ExportPlan& plan,
                                    const std::vector<FileSection>& sections, const QString& code,
                                    const QString& path, WorkerProgress& progress) const
{
    WholeFile file(path);
    QString error;
    if (!file.open(&error))
        throw std::runtime_error(error.toStdString());
    // Counts data lines only, across all sections; the header is not included. The same number
    // fills RowCount fields and names the line in a refusal.
    qsizetype line = 0;
    bool headerWritten = false;
    // The header waits for the first data line, so nothing has been written yet when an empty
    // result is cancelled.
    const auto write = [&](const LineLayout& layout, const QList<Value>& row) {
        if (!headerWritten && !plan.header.isEmpty())
            writeCompanyBytes(file, fileLine(plan.header));
        headerWritten = true;
        ++line;
        writeCompanyBytes(file, fileLine(writeLine(layout, row, code, line, plan.fileName)));
        if (m_hooks.lineWritten)
            m_hooks.lineWritten(line);
        if (line % kLinesBetweenTellings == 0)
            progress.tell(kWriting, line);
    };
    // A column below 0 means the section has no such flag, and the row passes. Otherwise only the
    // value 1 passes, and Null counts as 0.
    const auto flagged = [](const QList<Value>& row, int column) {
        return column < 0 || row.value(column).numberOr(0.0) == 1.0;
    };
    for (const FileSection& section : sections) {
        QSqlQuery rows = db.exec(section.rows.sql, section.rows.params);
        const int columns = rows.record().count();
        std::vector<QList<Value>> held;
        while (rows.next()) {
            QList<Value> row;
            row.reserve(columns);
            for (int c = 0; c < columns; ++c)
                row << db.read(rows, c);
            // The test for a column of 0 or more is needed because flagged lets a missing flag
            // pass, which would hold every row. A row may carry both flags and is then written
            // twice: if A, B and C are written and B is also held, the file gets A, B, C and then
            // B again in heldLayout.
            if (section.heldFlag >= 0 && flagged(row, section.heldFlag))
                held.push_back(row);
            if (flagged(row, section.writtenFlag))
                write(section.layout, row);
        }
        for (const QList<Value>& row : held)
            write(section.heldLayout, row);
    }
    if (line == 0 && plan.refuseEmpty) {
        file.cancel();
        return 0;
    }
    // Reached without a data line only when the plan accepts an empty result; the file then holds
    // just its header.
    if (!headerWritten && !plan.header.isEmpty())
        writeCompanyBytes(file, fileLine(plan.header));
    if (!file.commit(&error))
        throw std::runtime_error(error.toStdString());
    return line;
}

void CompanyReports::openFolder(const QString& folder)
{
    if (!QDir(folder).exists()) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Open Folder"),
                                          QStringLiteral("The folder %1 does not exist yet.")
                                              .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    if (!m_session.services.shell.openFolder(folder))
        m_session.services.prompt.message(
            PromptIcon::Information, QStringLiteral("Open Folder"),
            QStringLiteral("No file manager could be started to show the folder %1.")
                .arg(QDir::toNativeSeparators(folder)));
}

void CompanyReports::saveCode()
{
    companyStep([&] { InfoStore(db()).write(1, InfoColumn::Valu, Value(trimmedCode())); });
}

// Puts back the choices open makes, using the company list already loaded. The code box is left
// alone.
void CompanyReports::Clear()
{
    m_screen.setText(kCompany, m_screen.control(kCompany).entries.value_or(QStringList{}).value(0));
    m_screen.setRow(kCompany, 0);
    m_screen.setText(kGroupFrom, QStringLiteral("A"));
    m_screen.setText(kGroupTo, QStringLiteral("Z"));
    const QDate today = m_session.services.clock.today();
    m_screen.setText(kFrom, today.addDays(1 - today.day()).toString(Qt::ISODate));
    m_screen.setText(kTo, today.toString(Qt::ISODate));
}

UiPrompt* CompanyReports::refusalPrompt()
{
    return &m_session.services.prompt;
}

// The DSR code names the company files' folders: letters, digits, "-" and "_", checked when
// the files are written.
forms::BoxForm CompanyReports::boxForm(const QString& control)
{
    return control == kCode ? forms::BoxForm::text(QStringLiteral("DSR Code")) : forms::BoxForm();
}

int CompanyReports::keyPress(const QString& control, int ascii)
{
    // The lists take no typing: only a listed item can be chosen.
    if (control == kCompany || control == kGroupFrom || control == kGroupTo)
        return 0;
    return ascii;
}

void CompanyReports::focusArrived(const QString& control)
{
    // m_focus still names the control being left here, so the test must come before it is updated.
    if (m_focus == kCode && control != kCode)
        saveCode();
    m_focus = control;
}

void CompanyReports::clicked(const QString& control)
{
    // A click may arrive without a focus change, so the code is stored before any button runs.
    // Clearing m_focus keeps the next focusArrived from storing it a second time.
    if (m_focus == kCode) {
        saveCode();
        m_focus.clear();
    }
    if (control == QLatin1String(CompanyControls::Clear)) {
        Clear();
        return;
    }
    if (control == QLatin1String(CompanyControls::Close)) {
        if (m_hooks.close)
            m_hooks.close();
        return;
    }
    for (const auto& [button, run] : companyButtons()) {
        if (button == control) {
            run(*this);
            return;
        }
    }
}

} // namespace vz::distribution
