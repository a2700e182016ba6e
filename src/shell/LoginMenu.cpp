// What the login and keyboard main-menu screen does: the login, the password change, the menu
// choices and the ways out of the program.

#include "data/AppSession.h"
#include "data/CashBook.h"
#include "data/DatabaseCopy.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/PWRD.h"
#include "shell/WindowRegistry.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace vz {

namespace {

const QString kOldData =
    QStringLiteral("You are working in an old Data. You can not make chandges to it");

OpenSteps steps(const QString& target, ShowMode show, const GateStep& gate)
{
    OpenSteps s;
    s.target = target;
    s.show = show;
    s.gate = gate;
    return s;
}

OpenSteps refusing(OpenSteps s, const QString& secondLine)
{
    s.refuseOldData = true;
    s.oldDataLine = secondLine;
    return s;
}

// Items 2 to 5 and 7: the same steps as the menu items, with the keyboard menu's own texts.
std::optional<OpenSteps> menuSteps(int choice)
{
    switch (choice) {
    case 1:
        return refusing(steps(kPurchaseEntry, ShowMode::Maximised,
                              {QStringLiteral("EnbleEnternal"), QStringLiteral("Stock"),
                               QStringLiteral("Add Stock")}),
                        QStringLiteral("Use Add Stock View to see old Stock Addition"));
    case 2:
        return refusing(steps(QStringLiteral("StockChng"), ShowMode::Maximised,
                              {QStringLiteral("StCh1"), QStringLiteral("STOCKCHNG"),
                               QStringLiteral("Change Stock")}),
                        QString());
    case 3:
        return steps(
            QStringLiteral("frmInvVw1"), ShowMode::Plain,
            {QStringLiteral("InvVw1"), QStringLiteral("Inv1"), QStringLiteral("Invoice View")});
    case 4:
        return steps(
            kPurchaseViewer, ShowMode::Maximised,
            {QStringLiteral("ADStVw1"), QStringLiteral("Stcard"), QStringLiteral("Stock View")});
    case 6:
        return steps(
            QStringLiteral("frmCRDN"), ShowMode::Front,
            {QStringLiteral("Crd1"), QStringLiteral("CRD2"), QStringLiteral("Acc Receivable")});
    default:
        return std::nullopt;
    }
}

} // namespace

void PWRD::login()
{
    UiPrompt& prompt = m_shell.session.services.prompt;
    try {
        if (!checkLoginPassword(m_shell.session, m_password->text())) {
            prompt.message(PromptIcon::Critical, QStringLiteral("Invalid PassWord"),
                           QStringLiteral("PassWord is invalid. Can not Login"));
            m_password->selectAll();
            m_password->setFocus();
            return;
        }
        if (m_noPassword->isChecked()) {
            Database& db = m_shell.session.db();
            ignoringErrors(db, [&] { InfoStore(db).write(InfoRow::LoginPasswordOn, Value("0")); });
            m_shell.options.setTicked(QStringLiteral("PWDIS"));
        }
        showLoginFrame(false);
        itemBox(1)->setFocus();
        if (m_shell.enableMenus)
            m_shell.enableMenus();
        m_welcome->setVisible(true);
    } catch (const std::exception&) {
        prompt.message(PromptIcon::Information, QStringLiteral("RAM"),
                       QStringLiteral("Your RAM is insufficient. Close some open programs and "
                                      "then try"));
        show();
    }
}

void PWRD::cancelLogin()
{
    m_shell.session.services.exit.requestExit(0);
}

void PWRD::showChangeFace()
{
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_password, m_ok, m_cancel, m_change, m_noPassword})
        w->setVisible(false);
    for (QWidget* w : std::initializer_list<QWidget*>{m_changeFrame, m_doChange, m_cancelChange})
        w->setVisible(true);
    m_oldPassword->setFocus();
}

void PWRD::showLoginFace()
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_changeFrame, m_doChange, m_cancelChange})
        w->setVisible(false);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_password, m_ok, m_cancel, m_change, m_noPassword})
        w->setVisible(true);
    m_password->setFocus();
}

void PWRD::changePassword()
{
    UiPrompt& prompt = m_shell.session.services.prompt;
    if (!checkLoginPassword(m_shell.session, m_oldPassword->text())) {
        prompt.message(PromptIcon::Critical, QStringLiteral("PassWord Invalid"),
                       QStringLiteral("PassWord is incorrect. Can not change"));
        m_oldPassword->selectAll();
        m_oldPassword->setFocus();
        return;
    }
    if (m_againPassword->text().toUpper() != m_newPassword->text().toUpper()) {
        prompt.message(PromptIcon::Information, QStringLiteral("PassWord Unmatched"),
                       QStringLiteral("Conferm PassWord is different from New PassWord. write "
                                      "again"));
        m_againPassword->selectAll();
        m_againPassword->setFocus();
        return;
    }
    if (!changeLoginPassword(m_shell.session, m_againPassword->text())) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Password"),
                       QStringLiteral("The new PassWord could not be saved. The old PassWord "
                                      "stays in use."));
        return;
    }
    prompt.message(PromptIcon::Information, QStringLiteral("Password"),
                   QStringLiteral("PassWord Changed"));
    showLoginFace();
}

void PWRD::clickItem(int item)
{
    chooseLater(item - 1);
}

void PWRD::enterItem(int item)
{
    if (m_waitingForLogin)
        return;
    if (item == kItems)
        eveningCopyAndExit();
    else
        chooseLater(item - 1);
}

void PWRD::itemKey(int item, int keyCode)
{
    Q_UNUSED(item);
    if (m_waitingForLogin)
        return;
    const int digit = keyCode >= 97 ? keyCode - 96 : keyCode - 48;
    const bool digitKey = (keyCode >= 49 && keyCode <= 57) || (keyCode >= 97 && keyCode <= 105);
    if (!digitKey)
        return;
    if (digit == kItems)
        eveningCopyAndExit();
    else
        chooseLater(digit - 1);
}

void PWRD::chooseLater(int choice)
{
    // The gate may close this window (the daily report closes the active window), and the
    // window closes itself after a choice: neither may happen inside its own event handler.
    QTimer::singleShot(0, QCoreApplication::instance(), [self = QPointer<PWRD>(this), choice] {
        if (self)
            self->choose(choice);
    });
}

void PWRD::choose(int choice)
{
    // The menu lies behind the login frame: no click, key or call passes it before the login.
    if (m_waitingForLogin)
        return;
    const QPointer<PWRD> self(this);
    MainCommands& commands = m_shell.commands;
    if (choice == 8) {
        exitWithMonthSummary();
        return;
    }
    if (choice == 0) {
        commands.run(QStringLiteral("inv1"));
    } else if (choice == 5) {
        commands.ShowSectionGate(QStringLiteral("dlrep"), QStringLiteral("Daily Report"));
    } else if (choice == 7) {
        commands.run(QStringLiteral("Legr"));
    } else if (const auto s = menuSteps(choice)) {
        commands.runOpenSteps(*s);
    } else {
        return;
    }
    if (self)
        closeSelf();
}

void PWRD::closeSelf()
{
    // Nothing of this window may be touched after this.
    m_shell.windows.close(QStringLiteral("PWRD"));
}

void PWRD::exitWithMonthSummary()
{
    AppSession& s = m_shell.session;
    ignoringErrors(s.db(), [&] {
        UpdateMonthSummary(s.db(), s.services.clock.today(), s.globals.closingDataOpen);
    });
    s.services.exit.requestExit(0);
}

void PWRD::eveningCopyAndExit()
{
    AppSession& s = m_shell.session;
    if (s.services.clock.now().time() > QTime(18, 0)) {
        try {
            const DatabaseCopyResult result =
                copyDatabaseInto(s.db(), s.services.paths.path(AppPaths::Path::BackupFolder));
            if (result == DatabaseCopyResult::ServerBackup)
                s.services.prompt.message(
                    PromptIcon::Information, QStringLiteral("Data Backup"),
                    QStringLiteral("The data base is kept on the database server. Its copies "
                                   "are made by the server's own backup."));
        } catch (const std::exception& e) {
            s.services.prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                                      QString::fromUtf8(e.what()));
        }
    }
    s.services.exit.requestExit(0);
}

void PWRD::chooseNewPicture()
{
    AppSession& s = m_shell.session;
    if (s.globals.closingDataOpen)
        return;
    const AppPaths& paths = s.services.paths;
    const auto file =
        s.services.prompt.openFile(QStringLiteral("Picture"), paths.dataRoot() + "/Pictures",
                                   QStringLiteral("Graphics Files (*.bmp *.ico *.jpg *.gif)"));
    if (!file || file->isEmpty())
        return;
    const QString stored = paths.relativeToData(*file);
    ignoringErrors(s.db(),
                   [&] { InfoStore(s.db()).write(InfoRow::LoginPicturePath, Value(stored)); });
    showPicture(stored);
}

} // namespace vz
