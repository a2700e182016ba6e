#include "closing/DataSetting.h"

#include "data/AppSession.h"
#include "data/DefaultAdminPassword.h"
#include "data/Passwords.h"
#include "data/WorkerRun.h"
#include "forms/KeyCodes.h"

#include <vector>

namespace vz::closing {

QString DataSetControls::box(int number)
{
    return QStringLiteral("Check%1").arg(number);
}

namespace {

namespace Box = DeletionBox;
using namespace DataSetControls;

// The boxes that a box ticks and locks directly; the rest of the chain follows from these.
const std::vector<int>& directNeeds(int number)
{
    static const std::vector<std::vector<int>> needs = [] {
        std::vector<std::vector<int>> table(Box::Count + 1);
        for (int other = 2; other <= Box::Count; ++other)
            table[Box::Everything].push_back(other);
        table[Box::Companies] = {Box::SalesAndPurchases, Box::StockItems, Box::SaleTrack,
                                 Box::StockToZero};
        table[Box::StockItems] = {Box::SalesAndPurchases, Box::SaleTrack, Box::StockToZero};
        table[Box::StockToZero] = {Box::SalesAndPurchases};
        table[Box::Areas] = {Box::Customers, Box::CustomerAccounts};
        table[Box::Customers] = {Box::CustomerAccounts};
        table[Box::Salesmen] = {Box::SalesAndPurchases};
        table[Box::Suppliers] = {Box::SupplierAccounts};
        table[Box::ExpenseHeads] = {Box::Expenses};
        table[Box::Banks] = {Box::BankDetails};
        return table;
    }();
    return needs.at(number);
}

} // namespace

DeletionChoice DataSetting::heldBy(int number)
{
    DeletionChoice held;
    std::vector<int> pending = directNeeds(number);
    while (!pending.empty()) {
        const int next = pending.back();
        pending.pop_back();
        if (held[next])
            continue;
        held.set(next);
        for (int further : directNeeds(next))
            pending.push_back(further);
    }
    return held;
}

DataSetting::DataSetting(AppSession& session, forms::WindowHooks hooks)
    : m_session(session), m_hooks(std::move(hooks))
{
}

void DataSetting::open()
{
    m_own.reset();
    m_passwordGiven = false;
    m_screen.setEnabled(Options, false);
    showBoxes();
    m_screen.placeFocus(Password);
}

DeletionChoice DataSetting::ticked() const
{
    DeletionChoice all = m_own;
    for (int number = 1; number <= Box::Count; ++number) {
        if (m_own[number])
            all |= heldBy(number);
    }
    return all;
}

// The ticks and locks follow from the boxes the user ticked: a box is ticked and locked while
// any ticked box holds it, so unticking one box releases only what no other ticked box needs.
void DataSetting::showBoxes()
{
    const DeletionChoice all = ticked();
    const DeletionChoice held = all & ~m_own;
    for (int number = 1; number <= Box::Count; ++number) {
        const QString name = box(number);
        m_screen.setText(name, all[number] ? QStringLiteral("1") : QStringLiteral("0"));
        if (number != Box::Everything)
            m_screen.setEnabled(name, m_passwordGiven && !held[number]);
    }
    // CountChecked.
    m_screen.setEnabled(Proceed, all.any());
}

UiPrompt* DataSetting::refusalPrompt()
{
    return &m_session.services.prompt;
}

int DataSetting::keyPress(const QString& control, int ascii)
{
    if (control == QLatin1String(Password) && ascii == forms::kEnter) {
        checkPassword();
        return 0;
    }
    return ascii;
}

void DataSetting::focusArrived(const QString& control)
{
    m_screen.placeFocus(control);
    if (control == QLatin1String(Password))
        m_screen.selectAll(Password);
}

void DataSetting::clicked(const QString& control)
{
    if (control == QLatin1String(Proceed)) {
        proceed();
    } else if (control == QLatin1String(Close)) {
        if (m_hooks.close)
            m_hooks.close();
    } else if (control.startsWith(QLatin1String("Check"))) {
        bool ok = false;
        const int number = control.mid(5).toInt(&ok);
        if (ok && number >= 1 && number <= Box::Count)
            boxClicked(number, m_screen.text(control) == QLatin1String("1"));
    }
}

void DataSetting::boxClicked(int number, bool on)
{
    const DeletionChoice held = ticked() & ~m_own;
    // A locked box, or any box before the password, keeps what the ticks say.
    if (m_passwordGiven && !held[number]) {
        m_own.set(number, on);
        // What this box now holds is no longer the user's own tick: it goes with this box.
        if (on)
            m_own &= ~heldBy(number);
    }
    showBoxes();
}

bool DataSetting::passwordAccepted(const QString& typed)
{
    // Every deletion is the administrator's to allow while an administrator password is set.
    if (!m_session.globals.adminPassword.isEmpty())
        return checkAdminPassword(m_session, typed);
    // Otherwise the login password written twice in a row: two equal halves, each the login
    // password.
    const QString upper = typed.toUpper();
    const qsizetype half = upper.size() / 2;
    return upper.size() % 2 == 0 && upper.left(half) == upper.mid(half) &&
           checkLoginPassword(m_session, upper.left(half));
}

void DataSetting::checkPassword()
{
    m_passwordGiven = passwordAccepted(m_screen.text(Password));
    m_screen.setEnabled(Options, m_passwordGiven);
    showBoxes();
    if (m_passwordGiven)
        return;
    m_screen.setEnabled(Proceed, false);
    m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("Passwrod"),
                                      QStringLiteral("Password Invalid. Can Not Allow changes"));
}

void DataSetting::proceed()
{
    const DeletionChoice choice = ticked();
    if (!m_passwordGiven || choice.none())
        return;
    UiPrompt& prompt = m_session.services.prompt;
    if (prompt.ask(PromptIcon::Question, QStringLiteral("Delete Data Record"),
                   QStringLiteral("Do you want to delete the selected Records?"),
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    try {
        const QDate today = m_session.services.clock.today();
        QString adminPassword;
        // Whole tables are emptied and the ledgers written again: a box of its own.
        runOnWorker(m_session, QStringLiteral("Delete Data Record"),
                    QStringLiteral("The selected records are being deleted."),
                    [&](Database& db, WorkerProgress&) {
                        adminPassword = deleteChosenData(db, choice, today, m_hooks.beforeCommit);
                    });
        m_session.globals.adminPassword = adminPassword;
    } catch (const std::exception& error) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Error Informartion"),
                       QString::fromUtf8(error.what()));
        return;
    }
    // Every run puts the delivered administrator password back: the owner is told which it is.
    prompt.message(PromptIcon::Information, QStringLiteral("Data Deletion"),
                   QStringLiteral("Task completed successfully\n\nThe administrator password is "
                                  "now the delivered one: %1. Change it under Open > "
                                  "Administrator.")
                       .arg(deliveredAdminPassword()));
}

} // namespace vz::closing
