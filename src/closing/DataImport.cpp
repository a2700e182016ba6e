/*
 * Runs the import window as a sequence of gates: the password reveals the work frame, choosing a
 * file opens the source, a passed check enables the import, and the import replaces the present
 * data. The source opened in m_source serves the window itself, while the long checks and the
 * transfer open the same path again inside a worker job. The path in m_lastChosen therefore has to
 * stay in step with m_source. Failures end in a message box rather than leaving the handlers as
 * exceptions.
 */
#include "closing/DataImport.h"

#include "closing/MasterDataTransfer.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/Passwords.h"
#include "data/WorkerRun.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

namespace vz::closing {

namespace {

// These names are compared with the control names that arrive in keyPress and clicked, so they
// must match the window's own.
const QString kImportPassword = QStringLiteral("Text1");
const QString kImportLogin = QStringLiteral("Command1");
const QString kImportClose = QStringLiteral("Command2");
const QString kImportBrowse = QStringLiteral("Command3");
const QString kImportCheck = QStringLiteral("Command4");
const QString kImportButton = QStringLiteral("Command5");
const QString kImportWorkFrame = QStringLiteral("Frame1");
const QString kImportOptions = QStringLiteral("Frame3");
const QString kImportDuplicatesFrame = QStringLiteral("Frame5");
const QString kImportSourcePath = QStringLiteral("Label3");
const QString kImportStockOption = QStringLiteral("Check1");
const QString kImportCustomerOption = QStringLiteral("Check2");
const QString kImportSupplierOption = QStringLiteral("Check3");

// The files the dialog offers: this program's SQLite databases and connection files that name a
// shared PostgreSQL database.
const QString kImportSourceFilter = QStringLiteral("Data Files (*.db *.conf);;All Files (*)");

} // namespace

// The grid exists from construction on, so duplicatesGrid() can be called before open().
DataImport::DataImport(AppSession& session, forms::WindowHooks hooks)
    : m_session(session), m_hooks(std::move(hooks)), m_grid(std::make_unique<FlexGrid>())
{
}

// Defined here because the header only forward-declares FlexGrid and Database, and the unique_ptr
// members need the complete types to delete them.
DataImport::~DataImport() = default;

void DataImport::open()
{
    // Everything past the password starts hidden or disabled; login, browse and checkRecords
    // release it step by step.
    m_screen.setVisible(kImportWorkFrame, false);
    m_screen.setColours(kImportSourcePath, forms::VbColour::White, forms::VbColour::Black);
    m_screen.setEnabled(kImportCheck, false);
    m_screen.setEnabled(kImportButton, false);
    m_screen.setVisible(kImportOptions, false);
    m_screen.setVisible(kImportDuplicatesFrame, false);
    // "1" is the ticked state that importData compares with, so all three options start chosen.
    for (const QString& option : {kImportStockOption, kImportCustomerOption, kImportSupplierOption})
        m_screen.setText(option, QStringLiteral("1"));
    m_screen.placeFocus(kImportPassword);
}

UiPrompt* DataImport::refusalPrompt()
{
    return &m_session.services.prompt;
}

// Enter (13) in the password box acts as the Login button and is returned as 0, so the key counts
// as used up; other keys pass through unchanged.
int DataImport::keyPress(const QString& control, int ascii)
{
    if (control == kImportPassword && ascii == 13) {
        login();
        return 0;
    }
    return ascii;
}

void DataImport::clicked(const QString& control)
{
    if (control == kImportLogin)
        login();
    else if (control == kImportBrowse)
        browse();
    else if (control == kImportCheck)
        checkRecords();
    else if (control == kImportButton)
        importData();
    else if (control == kImportClose && m_hooks.close)
        m_hooks.close();
}

// A wrong password also hides the work frame again when an earlier login had opened it.
void DataImport::login()
{
    if (checkAdminPassword(m_session, m_screen.text(kImportPassword))) {
        m_screen.setVisible(kImportWorkFrame, true);
        return;
    }
    m_screen.setVisible(kImportWorkFrame, false);
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Password"),
                                      QStringLiteral("Admin Password is invalid. Can't proceed."));
}

void DataImport::browse()
{
    const std::optional<QString> chosen = m_session.services.prompt.openFile(
        QString(), m_session.services.paths.underData(QStringLiteral("D:\\")), kImportSourceFilter);
    // A cancelled dialog gives the file chosen last in it again.
    if (chosen)
        m_lastChosen = *chosen;
    // Before any file has been chosen, a cancelled dialog leaves this path empty.
    m_screen.setText(kImportSourcePath, m_lastChosen);
    // The old source goes before the new one is opened, so a failed opening leaves m_source null
    // and the check button disabled instead of keeping the previous file in use.
    closeSource();
    try {
        m_source = openImportSource(m_session.db(), m_lastChosen);
    } catch (const DbError& error) {
        m_session.services.prompt.message(PromptIcon::None, QString(), error.message());
    }
    m_screen.setEnabled(kImportCheck, m_source != nullptr);
}

// Shows the import options and enables the import only after the full check has passed.
void DataImport::checkRecords()
{
    if (!m_source)
        return;
    m_screen.setVisible(kImportDuplicatesFrame, false);
    if (!sourcePasses(true))
        return;
    m_screen.setVisible(kImportOptions, true);
    m_screen.setEnabled(kImportButton, true);
}

// Returns true only when the job ran without an exception and found no duplicate keys. The try
// block covers showDuplicates as well, so an error while filling the grid also counts as a
// refusal.
bool DataImport::sourcePasses(bool wholeSource)
{
    try {
        // Every page and every number of the source is read: on a worker, with a connection of
        // its own to the source, while the window waits under a box.
        std::optional<DuplicateKeys> duplicates;
        // The job gets a local copy of the path rather than reading the window's member.
        const QString path = m_lastChosen;
        // The lambda writes to locals of this method by reference, so the job must have ended
        // before duplicates is read below.
        runOnWorker(m_session, QStringLiteral("Data Import"),
                    QStringLiteral("The data source is being checked."),
                    [&](Database& present, WorkerProgress&) {
                        const std::unique_ptr<Database> source = openImportSource(present, path);
                        // The pages and numbers are checked before the key queries run over the
                        // same tables.
                        if (wholeSource)
                            checkImportSource(present, *source);
                        duplicates = findDuplicateKeys(*source);
                    });
        if (duplicates) {
            m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Duplicate"),
                                              duplicates->message);
            showDuplicates(*duplicates);
            return false;
        }
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error"),
                                          QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// Needs an open m_source, since the statement found by the worker is run again here on the
// window's own connection; both callers of sourcePasses return early without one.
void DataImport::showDuplicates(const DuplicateKeys& duplicates)
{
    FillGrid(*m_source, duplicates.statement, {}, *m_grid);
    m_screen.setText(kImportDuplicatesFrame, QStringLiteral("Duplicates in Table ( ") +
                                                 duplicates.tableWord + QStringLiteral(" )"));
    // Zero width hides the first column, leaving the next two to be read.
    m_grid->setColWidth(0, 0);
    m_grid->setColWidth(1, twipsToPixels(1000));
    m_grid->setColWidth(2, twipsToPixels(2600));
    m_screen.setVisible(kImportDuplicatesFrame, true);
}

// Order matters here: confirmation, key check, options, transfer. Nothing in the present data is
// touched until the transfer starts.
void DataImport::importData()
{
    // browse does not change the state of the import button, so a click can arrive with no source
    // open.
    if (!m_source)
        return;
    if (m_session.services.prompt.ask(
            PromptIcon::Question, QStringLiteral("Import"),
            QStringLiteral("Do you want to delete the present data and import the selected data?"),
            PromptAnswer::No) == PromptAnswer::No)
        return;
    // The source may have changed since it was checked: its keys are checked again here, its
    // pages and numbers by the transfer before it deletes anything.
    m_screen.setVisible(kImportDuplicatesFrame, false);
    if (!sourcePasses(false))
        return;
    // The boxes are read before the job starts, so the worker needs no access to the screen state.
    TransferOptions options;
    options.stock = m_screen.text(kImportStockOption) == QLatin1String("1");
    options.customerBalances = m_screen.text(kImportCustomerOption) == QLatin1String("1");
    options.supplierBalances = m_screen.text(kImportSupplierOption) == QLatin1String("1");
    // Declared outside the try block because the settings the transfer reports are shown after it.
    QList<StoredSetting> defaulted;
    try {
        TransferHooks hooks;
        // The hook is called from within the transfer, and so runs as part of the worker job.
        hooks.beforeCommit = m_hooks.beforeCommit;
        const QDate today = m_session.services.clock.today();
        const QString path = m_lastChosen;
        // The present data is replaced in one transaction on a worker's connection, the source
        // read through one of the worker's own.
        runOnWorker(m_session, QStringLiteral("Import Data"),
                    QStringLiteral("The present data is being replaced by the source's."),
                    [&](Database& present, WorkerProgress&) {
                        const std::unique_ptr<Database> source = openImportSource(present, path);
                        defaulted = transferMasterData(present, *source, options, today, hooks);
                    });
    } catch (const std::exception& error) {
        // After a failure the user has to start again from Browse. Since m_lastChosen is kept,
        // cancelling that dialog simply reopens the same file.
        closeSource();
        m_screen.setEnabled(kImportCheck, false);
        m_screen.setEnabled(kImportButton, false);
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error"),
                                          QString::fromUtf8(error.what()));
        return;
    }
    m_session.services.prompt.message(PromptIcon::Information, QStringLiteral("Import"),
                                      QStringLiteral("Master Data Imported Successfully"));
    // An import with replaced settings still counts as successful; this second box only names
    // them.
    if (!defaulted.isEmpty())
        m_session.services.prompt.message(
            PromptIcon::Warning, QStringLiteral("Import"),
            QStringLiteral("These settings of the data source cannot be used, and their defaults "
                           "were imported in their place: %1.")
                .arg(settingsNamed(defaulted)));
}

void DataImport::closeSource()
{
    m_source.reset();
}

} // namespace vz::closing
