#pragma once

#include "forms/ReportRun.h"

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
    // "&Year Report": the stored months with the running one worked as it is shown (it stores
    // nothing), behind the section's password when "YrRp1" is ticked.
    void yearReport();
    void showYearReport(); // the year report itself, once its section is open
    void dailySale();          // "Daily Sale"

private:
    bool thermalStyle() const;
    // Shows a report of the statement's rows under the business header; a failure is shown in the
    // report failure box.
    void showStatement(const QString& layout, const char* sql);
    // The report of a report command's rows. Throws when the command fails.
    forms::ReportRequest commandRequest(const QString& layout, const QString& command) const;
    // The year report's rows: the stored months and the running one worked now.
    forms::ReportRequest yearReportRequest() const;
    void printDailySaleText(const QString& port);

    AppSession& m_session;
    const OptionsModel& m_options;
    ReportPresenter& m_presenter;
    RawPort& m_port;
    GateOpener m_gate;
};

} // namespace vz
