/*
 * Turns the option buttons and the area box of a dialog into a `CustomerReportChoice` and hands
 * the query built from it to `forms::runReport`. The constructor puts the defaults into
 * `m_screen`, clicks change them there, and `runReport` reads them back, so the screen state is
 * the one record of what is chosen. `m_close` may be empty: the close button and Escape then do
 * nothing, and a run goes on without closing.
 */
#include "accounts/CustomerReports.h"

#include "accounts/CustomerReportQuery.h"
#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/TextNumber.h"
#include "forms/OptionGroup.h"
#include "forms/ReportRun.h"

namespace vz::accounts {

namespace {

const QString kArea = QStringLiteral("Combo1");
const QString kGeneral = QStringLiteral("Command1");
const QString kRecovery = QStringLiteral("Command3");
const QString kCustomerReportsClose = QStringLiteral("Command2");
// Serves as the list's last entry, as the default text and as the mark `runReport` compares with,
// so all three must stay the same string.
const QString kAllAreas = QStringLiteral("-1     All Areas");

const forms::OptionGroup& orderOptions()
{
    // `runReport` takes 0 as name, 1 as code and the rest as address, so the order of these
    // buttons decides the sort.
    static const forms::OptionGroup options({"Option1", "Option2", "Option6"});
    return options;
}

const forms::OptionGroup& balanceOptions()
{
    static const forms::OptionGroup options({"Option3", "Option4", "Option5"});
    return options;
}

} // namespace

CustomerReports::CustomerReports(AppSession& session, ReportPresenter* reports,
                                 std::function<void()> close)
    : m_session(session), m_reports(reports), m_close(std::move(close))
{
    const BoundQuery areas = customerAreaList();
    m_areas = ListItems(session.db(), areas.sql, areas.params, true);
    m_areas << kAllAreas;
    m_screen.setText(kArea, kAllAreas);
    orderOptions().choose(m_screen, QStringLiteral("Option1"));
    balanceOptions().choose(m_screen, QStringLiteral("Option3"));
}

UiPrompt* CustomerReports::refusalPrompt()
{
    return &m_session.services.prompt;
}

int CustomerReports::keyPress(const QString& control, int ascii)
{
    return control == kArea ? 0 : ascii;
}

void CustomerReports::clicked(const QString& control)
{
    if (orderOptions().contains(control))
        orderOptions().choose(m_screen, control);
    else if (balanceOptions().contains(control))
        balanceOptions().choose(m_screen, control);
    else if (control == kGeneral)
        runReport(GeneralReport);
    else if (control == kRecovery)
        runReport(AreaRecoverySheet);
    else if (control == kCustomerReportsClose && m_close)
        m_close();
}

bool CustomerReports::keyDown(const QString&, int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape || !m_close)
        return false;
    m_close();
    return true;
}

void CustomerReports::runReport(Report report)
{
    using Balances = CustomerReportChoice::Balances;
    using Order = CustomerReportChoice::Order;
    // The whole choice is read from the screen before `m_close` runs, so nothing below the closing
    // depends on the dialog's boxes.
    CustomerReportChoice choice;
    QString caption = QStringLiteral("All Areas");
    const int balances = balanceOptions().chosen(m_screen);
    if (balances == 1) {
        choice.balances = Balances::Positive;
        caption += QStringLiteral(",      Balace >");
    } else if (balances != 0) {
        choice.balances = Balances::NotPositive;
        caption += QStringLiteral(",      Balace <=0");
    }
    const QString area = m_screen.text(kArea);
    if (area != kAllAreas) {
        // "All Areas" is exactly nine characters, so only that part is replaced and a balance text
        // already appended stays behind the area.
        caption.replace(0, 9, QStringLiteral("Area Allocation : ") + area);
        choice.area = listEntryCode(area).value_or(0);
    }
    const int order = orderOptions().chosen(m_screen);
    choice.order = order == 0 ? Order::Name : order == 1 ? Order::Code : Order::Address;
    const bool general = report == GeneralReport;
    choice.general = general;
    // The dialog goes first; the report is shown after it.
    if (m_close)
        m_close();
    forms::runReport(m_session, m_reports,
                     {general ? QStringLiteral("CustRep") : QStringLiteral("CustAreaRep"),
                      customerReportQuery(choice),
                      {{QStringLiteral("Label9"), caption}}});
}

} // namespace vz::accounts
