/*
 * Carries out the data tools of one window: running a typed SQL statement, rearranging item codes,
 * marking stock for checking, changing the backup folder and switching the trade mode. clicked()
 * sends each button to its method. Work over whole tables runs on a worker connection, while
 * single settings go through InfoStore on the session's own connection. The item code and mode
 * tools ask for a code before they change anything.
 */
#include "closing/DataChanges.h"

#include "closing/ItemCodeArrangement.h"
#include "closing/WindowsKeyCodes.h"
#include "data/AppSession.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/SupplierRebuildCode.h"
#include "data/WorkerRun.h"
#include "forms/KeyCodes.h"

#include <QDir>

namespace vz::closing {

namespace {

const QString kStatement = QStringLiteral("Text9");
const QString kExecute = QStringLiteral("Command16");
const QString kArrange = QStringLiteral("Command4");
const QString kTrack = QStringLiteral("Check4");
const QString kDistribution = QStringLiteral("Command8");
const QString kWholeSale = QStringLiteral("Command9");
const QString kBackupFolder = QStringLiteral("Text6");
const QString kChange = QStringLiteral("Command12");
const QString kKeyCode = QStringLiteral("Text1");
const QString kKeyAscii = QStringLiteral("Text2");
const QString kClose = QStringLiteral("Command10");

const QString kBackupCaption = QStringLiteral("Dat Backup Location: ");

} // namespace

// Day times 100 plus the hour plus the key, cut to four digits and not padded. Day 7 at 15 hours
// with key 0 gives 715. With key -800 the sum is -85, which % leaves negative, so 10000 is added
// and the result is 9915.
QString serviceCode(const QDateTime& now, qint64 key)
{
    const qint64 code = (qint64(now.date().day()) * 100 + now.time().hour() + key) % 10000;
    return QString::number(code < 0 ? code + 10000 : code);
}

DataChanges::DataChanges(AppSession& session, DataChangesHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

void DataChanges::open()
{
    m_screen.setText(kBackupFolder, storedBackupFolder());
    m_screen.placeFocus(kStatement);
}

bool DataChanges::keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers)
{
    // Returning true reports the key as handled; Up leads back from the button to the statement,
    // the reverse of Enter in keyPress().
    if (control == kExecute && key == Qt::Key_Up) {
        m_screen.placeFocus(kStatement);
        return true;
    }
    // The key still reaches the box after its code is shown.
    if (control == kKeyCode)
        m_screen.setText(kKeyCode, QString::number(windowsKeyCode(key, modifiers)));
    return false;
}

UiPrompt* DataChanges::refusalPrompt()
{
    return &m_session.services.prompt;
}

int DataChanges::keyPress(const QString& control, int ascii)
{
    // Enter moves on to the button instead of running the statement, so a second, separate action
    // is needed to execute it.
    if (control == kStatement && ascii == forms::kEnter) {
        m_screen.placeFocus(kExecute);
        return 0;
    }
    if (control == kKeyAscii)
        m_screen.setText(kKeyAscii, QString::number(ascii));
    return ascii;
}

void DataChanges::clicked(const QString& control)
{
    if (control == kExecute)
        executeSql();
    else if (control == kArrange)
        arrangeItemcodes();
    else if (control == kChange)
        changeBackupFolder();
    else if (control == kTrack)
        markItemsForChecking();
    else if (control == kDistribution)
        switchToDistribution();
    else if (control == kWholeSale)
        switchToWholeSale();
    else if (control == kClose && m_hooks.close)
        m_hooks.close();
}

void DataChanges::executeSql()
{
    UiPrompt& prompt = m_session.services.prompt;
    // Read from the screen before the run starts, so the worker function deals with a plain string
    // and not with the window. Rows that a query returns are not shown.
    const QString statement = m_screen.text(kStatement);
    try {
        // A statement may touch every row: it runs beside the window.
        runOnWorker(m_session, QStringLiteral("Execute SQL"),
                    QStringLiteral("The statement is being run."),
                    [&](Database& db, WorkerProgress&) { db.exec(statement); });
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Occured"),
                       QString::fromUtf8(error.what()));
        return;
    }
    prompt.message(PromptIcon::None, QString(), QStringLiteral("Tast Completed"));
}

void DataChanges::arrangeItemcodes()
{
    UiPrompt& prompt = m_session.services.prompt;
    const std::optional<QString> typed =
        prompt.input(QStringLiteral("Personal Codics"), QStringLiteral("Enter Codics Please"),
                     QStringLiteral("000"));
    const Value stored = InfoStore(m_session.db()).read(InfoRow::SupplierRebuildCode);
    // A cancelled box, a stored value that is not text and a wrong code all get the same answer.
    // The worker starts after this test.
    if (!typed || !stored.isText() || !Passwords::matches(stored.toText(), *typed)) {
        prompt.message(PromptIcon::None, QString(), QStringLiteral("code is invalid"));
        return;
    }
    try {
        // Every table that holds item codes is rewritten: minutes on a large file.
        runOnWorker(
            m_session, QStringLiteral("Arrange Itemcodes"),
            QStringLiteral("The item codes are being arranged by item name."),
            [this](Database& db, WorkerProgress&) { arrangeItemCodes(db, m_hooks.beforeCommit); });
    } catch (const ItemCodesRefused& refused) {
        prompt.message(PromptIcon::Critical, refused.title, refused.text);
        return;
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    prompt.message(PromptIcon::None, QString(), QStringLiteral("Coding completed"));
}

QString DataChanges::storedBackupFolder()
{
    // A missing value is shown as a single blank; changeBackupFolder() trims it and so treats it
    // as no folder.
    return InfoStore(m_session.db()).read(InfoRow::BackupFolder).textOr(QStringLiteral(" "));
}

void DataChanges::changeBackupFolder()
{
    const AppPaths& paths = m_session.services.paths;
    const QString present = storedBackupFolder().trimmed();
    // Kept relative to DATA when under it, as the manual backup keeps it.
    const QString start = present.isEmpty()               ? paths.underData("C:\\DataManual")
                          : QDir::isRelativePath(present) ? QDir(paths.dataRoot()).filePath(present)
                                                          : present;
    const std::optional<QString> chosen =
        m_session.services.prompt.chooseFolder(QStringLiteral("Set Data Backup Location"), start);
    if (!chosen || chosen->trimmed().isEmpty())
        return;
    // cleanPath() removes doubled separators and ".." parts first, so the path is compared with
    // the data root in its plain form.
    const QString folder = paths.relativeToData(QDir::cleanPath(*chosen));
    try {
        // When the write reports false or throws, the caption and the box keep the old folder, so
        // they do not show a value that was not stored.
        if (!InfoStore(m_session.db()).write(InfoRow::BackupFolder, Value(folder)))
            return;
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    if (m_hooks.backupCaption)
        m_hooks.backupCaption(kBackupCaption + folder);
    m_screen.setText(kBackupFolder, folder);
}

void DataChanges::markItemsForChecking()
{
    try {
        // Every item's row is written: beside the window.
        runOnWorker(m_session, QStringLiteral("Stock Checking"),
                    QStringLiteral("The items are being marked for checking."),
                    [](Database& db, WorkerProgress&) {
                        db.exec(QStringLiteral("UPDATE stock SET Track = ?"), {Value::yesNo(true)});
                    });
    } catch (const std::exception& error) {
        showError(error);
    }
}

bool DataChanges::serviceCodeGiven()
{
    UiPrompt& prompt = m_session.services.prompt;
    // The code of the moment of the click: an answer typed after the hour turned is refused.
    const Value key = InfoStore(m_session.db()).read(InfoRow::ServiceCodeKey);
    bool keyRead = false;
    // Text that is not a number leaves keyRead false and the key counts as 0. Cutting the key to
    // its last four digits beforehand keeps the sum in serviceCode() far from overflow.
    const qint64 keyValue = key.textOr(QString()).trimmed().toLongLong(&keyRead);
    const QString expected =
        serviceCode(m_session.services.clock.now(), keyRead ? keyValue % 10000 : 0);
    const std::optional<QString> typed = prompt.input(
        QStringLiteral("Code"), QStringLiteral("Enter Code please"), QStringLiteral("DH"));
    // The comparison is exact, so a blank or a leading zero makes the answer wrong. Cancel is
    // refused with the same message.
    if (typed && *typed == expected)
        return true;
    prompt.message(PromptIcon::Critical, QStringLiteral("Invalid"), QStringLiteral("code Invalid"));
    return false;
}

void DataChanges::switchToDistribution()
{
    if (!serviceCodeGiven())
        return;
    // The form style ticks follow at the next start, when the options are loaded again.
    try {
        // Stores the pair 1 and 2, where switchToWholeSale() stores 3 and 1. Both settings belong
        // together and should be changed together.
        InfoStore info(m_session.db());
        info.write(InfoRow::BatchExpiryFlag, Value(QStringLiteral("1")));
        info.write(InfoRow::StockFormStyle, Value(QStringLiteral("2")));
    } catch (const std::exception& error) {
        showError(error);
    }
}

// Unlike switchToDistribution(), which leaves the program running, this asks for a new run and
// then for the exit of the present one, in that order.
void DataChanges::switchToWholeSale()
{
    if (!serviceCodeGiven())
        return;
    Database& db = m_session.db();
    ignoringErrors(db, [&] {
        InfoStore info(db);
        info.write(InfoRow::BatchExpiryFlag, Value(QStringLiteral("3")));
        info.write(InfoRow::StockFormStyle, Value(QStringLiteral("1")));
    });
    // A new run loads the options; this one ends at once, without its exit steps.
    m_session.services.shell.restartSelf();
    m_session.services.exit.requestExit(0);
}

// Common message for failures without a title of their own; executeSql() and a refused item code
// run word theirs separately.
void DataChanges::showError(const std::exception& error)
{
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                                      QString::fromUtf8(error.what()));
}

} // namespace vz::closing
