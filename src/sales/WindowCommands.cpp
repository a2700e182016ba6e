#include "sales/InvoiceEntry.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "data/OptionTicks.h"
#include "data/Statements.h"
#include "report/Formatter.h"
#include "sales/InvoiceDataCleanup.h"

namespace vz::sales {

namespace {

bool isProfitGateLabel(const QString& control)
{
    return control == QLatin1String("Label3(0)") || control == QLatin1String("Label3(1)");
}

bool isTotalsLabel(const QString& control)
{
    return control == QLatin1String("Label25(0)") || control == QLatin1String("Label25(1)") ||
           control == QLatin1String("Label25(2)");
}

} // namespace

void InvoiceEntry::windowCommandClicked(const QString& control)
{
    if (isProfitGateLabel(control)) {
        // The gate shows the panels of every invoice window once the password is right.
        if (m_hooks.sectionGate)
            m_hooks.sectionGate(QStringLiteral("QPYATD8"), QStringLiteral("Show Profit"));
    } else if (isTotalsLabel(control)) {
        showProfitPanels();
    } else if (control == QLatin1String("Label2")) {
        hideProfitPanels();
    } else if (ControlName::parse(control).array == QLatin1String("SBG1") ||
               control == QLatin1String("SBG1")) {
        statusPanelClicked();
    } else if (control == QLatin1String("DTP") || control == QLatin1String("Frm3")) {
        m_screen.setVisible(QStringLiteral("DTP"), false);
    } else if (control == QLatin1String("Check1")) {
        trackingSaleClicked();
    } else if (control == QLatin1String("Command2")) {
        exitCommand();
    } else if (control == QLatin1String("Command10")) {
        accountStatement();
    }
}

void InvoiceEntry::statusPanelClicked()
{
    if (m_screen.control(sbg1(10)).visible)
        hideProfitPanels();
    else
        showProfitPanels();
}

void InvoiceEntry::doubleClicked(const QString& control)
{
    // The date of a saved invoice being edited stays as it was saved.
    if (control == QLatin1String("Label14") && !m_state.EditingOldInv)
        m_screen.setVisible(QStringLiteral("DTP"), true);
}

void InvoiceEntry::invoiceDateChosen(const QDate& date)
{
    m_screen.setText(QStringLiteral("DTP"), date.toString(Qt::ISODate));
    m_screen.setText(QStringLiteral("Label14"),
                     Formatter::formatDate(date, QStringLiteral("dd - mm - yyyy")));
    m_state.InvDate = date;
    m_screen.setVisible(QStringLiteral("DTP"), false);
}

void InvoiceEntry::trackingSaleClicked()
{
    const QString ticked = m_screen.text(QStringLiteral("Check1")) == QLatin1String("1")
                               ? QStringLiteral("1")
                               : QStringLiteral("0");
    m_session.db().exec(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE %1").arg(singleInfoRow()),
                        {Value(ticked), Value(InfoRow::UseTrackingSale)});
}

void InvoiceEntry::exitCommand()
{
    if (m_state.LastLine > 0 && !m_state.InvSaved) {
        const PromptAnswer answer = m_session.services.prompt.ask(
            PromptIcon::Question, QStringLiteral("NOT Saved !"),
            QStringLiteral("This invoice is not saved. Do you want to exit?"), PromptAnswer::Yes);
        if (answer == PromptAnswer::No)
            return;
    }
    if (m_hooks.close)
        m_hooks.close();
}

void InvoiceEntry::accountStatement()
{
    if (m_hooks.reports)
        PrintCustomerStatement(m_session, m_ticks, *m_hooks.reports, accountNo(),
                               m_screen.text(QStringLiteral("Text10")));
}

void InvoiceEntry::CleanInvoiceData()
{
    cleanInvoiceData(m_session.db());
}

} // namespace vz::sales
