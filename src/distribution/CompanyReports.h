#pragma once

#include "data/BoundQuery.h"
#include "distribution/CompanyFileLines.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDate>

#include <functional>
#include <optional>
#include <vector>

namespace vz {
struct AppSession;
class Database;
class WorkerProgress;
} // namespace vz

namespace vz::distribution {

// What the company reports panel asks of the program around it beyond every window's hooks.
struct CompanyReportsHooks : forms::WindowHooks {
    // Runs after each line an export writes (tests inject a failure there).
    std::function<void(qsizetype line)> lineWritten;
    // Runs the writing of a file on the worker's connection, which it is given (tests count
    // there what the server read for the file).
    std::function<void(Database& db, const std::function<void()>& writing)> aroundWriting;
};

// The panel's controls, by the window's names.
namespace CompanyControls {
inline constexpr const char* From = "Dt1";
inline constexpr const char* To = "Dt2";
inline constexpr const char* Company = "Combo1";
inline constexpr const char* GroupFrom = "Combo2";
inline constexpr const char* GroupTo = "Combo3";
inline constexpr const char* Code = "Text1";
inline constexpr const char* Clear = "Command10";
inline constexpr const char* Close = "Command5";
} // namespace CompanyControls

// The selection the exports and lists read, taken from the controls when a button is pressed.
// Each piece is a condition with its bound values, to be appended after a WHERE.
struct ExportFilters {
    QDate from;
    QDate to;
    qint32 company = 0;
    QString groupFrom;
    QString groupTo;

    BoundQuery date(const QString& column) const;
    BoundQuery sameCompany(const QString& column) const;
    // The sale lines `line` (Invoice) of the company on invoices of the period: the company, and
    // the lines' invoice numbers within those the period's invoices take, so that the lines are
    // found by the company and the numbers (ix_invoice_cmp_invno). The statement still tests the
    // period on the invoice headers (date); of the lines that pass it, this leaves out none of
    // the company's.
    BoundQuery companyLinesOfPeriod(const QString& line) const;
    BoundQuery group(const QString& column) const;
};

// A statement with conditions appended: base, then " AND " each condition, then the tail.
BoundQuery withConditions(const QString& base, const QList<BoundQuery>& conditions,
                          const QString& tail);

// The rows of one part of a file and the layout of their lines. One read may also feed the part
// that follows it: a row is written with `layout` when its column `writtenFlag` holds 1 (every row
// when -1), and is kept when its column `heldFlag` holds 1; the kept rows are written with
// `heldLayout`, in the order read, once the read has ended.
struct FileSection {
    FileSection(BoundQuery rows, LineLayout layout)
        : rows(std::move(rows)), layout(std::move(layout))
    {
    }
    BoundQuery rows;
    LineLayout layout;
    int writtenFlag = -1;
    int heldFlag = -1;
    LineLayout heldLayout;
};

// One export as the common steps run it.
struct ExportPlan {
    QString folder;   // absolute, made when missing
    QString fileName; // in the folder
    bool needsCompany = false;
    bool refuseEmpty = false; // the DSR families refuse a file without rows
    QString header;           // none: no header line
    // Runs once the company check has passed (the scratch table's build; an export writes no
    // business table), on the worker that writes the file, with the worker's connection: it
    // reads nothing of the panel (what it needs is taken when the plan is made).
    std::function<void(Database&)> prepare;
    // The parts of the file, built once the filters are read.
    std::function<std::vector<FileSection>()> sections;
    QString completion;
    // Runs after the completion box (the KEB-Lumo folder is opened).
    std::function<void()> after;
};

// What the window `frmDist2` "Company Reports" does: the selection frame (dates, company, item
// groups, distributor code), the opening steps and the common steps of its data files; each
// family of files lives in a file of its own and runs through runExport.
class CompanyReports : public forms::WindowLogic {
public:
    CompanyReports(AppSession& session, CompanyReportsHooks hooks);

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    AppSession& session() { return m_session; }
    Database& db();
    const CompanyReportsHooks& hooks() const { return m_hooks; }
    CompanyReportsHooks& hooks() { return m_hooks; }

    // The opening steps: dates, lists, folders and the code. They store nothing: the files that
    // give an invoice line's area read the customer's present one as they are written.
    void open();

    // The chosen company: the whole leading number of the trimmed `Combo1` item; none for the
    // blank item.
    std::optional<qint32> company() const;
    // The selection as it stands now (the company 0 when none is chosen).
    ExportFilters BuildExportFilters() const;
    // The code box's text as typed, and trimmed.
    QString code() const;
    QString trimmedCode() const { return code().trimmed(); }
    // A folder under DATA/Data, or empty when the name would leave it.
    QString dataFolder(const QString& name) const;
    // The folder named after the code (prefix "DSR" or "KEB"); none, after a message, when the
    // code cannot name a folder.
    std::optional<QString> codeFolder(const QString& prefix);
    // True when the code may go into a folder or file name; says why not otherwise.
    bool codeNamesFiles();
    // "Select a company please." under "Company ??", the focus to the company list.
    void refuseWithoutCompany();

    // The common export steps; true when the file was written (or refused as empty). The file's
    // statements and its writing run on a worker while the windows stay alive.
    bool runExport(const ExportPlan& plan);
    void openFolder(const QString& folder);

    void saveCode();
    void Clear();

    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void clicked(const QString& control) override;
    void focusArrived(const QString& control) override;

private:
    // Writes the file on the worker's connection `db`; the lines written (0 and nothing written
    // for an empty file that the plan refuses).
    qsizetype writeFile(Database& db, const ExportPlan& plan,
                        const std::vector<FileSection>& sections, const QString& code,
                        const QString& path, WorkerProgress& progress) const;

    AppSession& m_session;
    CompanyReportsHooks m_hooks;
    forms::ScreenState m_screen;
    QString m_focus;
};

} // namespace vz::distribution
