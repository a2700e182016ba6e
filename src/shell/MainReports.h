#pragma once

#include <QString>
#include <functional>

namespace vz {

struct AppSession;
class OptionsModel;
class RawPort;
class ReportPresenter;

// The reports of the main window's Report menu that have no window of their own. Each fills a
// layout from one statement or one report command and hands it to the presenter; the daily sale
// may go to the dot-matrix port as text instead.
class MainReports {
public:
    using GateOpener = std::function<void(const QString& code, const QString& caption)>;

    MainReports(AppSession& session, const OptionsModel& options, ReportPresenter& presenter,
                RawPort& port, GateOpener gate);

    void stockAmountDetails(); // "Stock &Amount Details"
    void totalStock();         // "&Total Stock"
    void shortListed();        // "&Short Listed"
    void areaCustomers();      // "&Area wise Customers"
    void companyList();        // "Company List"
    void companyWise();        // "Company &Wise Report"
    void closingReport();      // "Cl&osing Report"
    void yearReport();         // "&Year Report"
    void showYearReport();     // the year report itself, once its section is open
    void dailySale();          // "Daily Sale"

private:
    bool thermalStyle() const;
    // Runs a report; a page-size error and any other error become messages.
    void guarded(const std::function<void()>& run);
    void showStatement(const QString& layout, const QString& sql, bool header = true);
    void showCommand(const QString& layout, const QString& command);
    void printDailySaleText(const QString& port);

    AppSession& m_session;
    const OptionsModel& m_options;
    ReportPresenter& m_presenter;
    RawPort& m_port;
    GateOpener m_gate;
};

} // namespace vz
