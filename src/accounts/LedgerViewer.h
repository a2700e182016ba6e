#pragma once

#include "accounts/LedgerViewerQueries.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vz {
struct AppSession;
class FlexGrid;
class OptionTicks;
class ReportPresenter;
} // namespace vz

namespace vz::accounts {

class LedgerPickPanel;

// What the ledger viewer needs from outside: where reports go, the print-style ticks of the
// statement, and how the window is closed.
struct LedgerViewerHooks {
    ReportPresenter* reports = nullptr;
    const OptionTicks* ticks = nullptr;
    std::function<void()> close;
};

// "Ledger": an item's, a customer's or a supplier's movements in a period, found by code or by
// the start of a name. It only reads.
class LGR : public QWidget {
    Q_OBJECT
public:
    LGR(AppSession& session, LedgerViewerHooks hooks, QWidget* parent = nullptr);

    // The period is this month up to today.
    void open();

    // Enter in the code box.
    void search();
    // `Command1`, and every change of either date.
    void find();
    // `Command5`: the item's sales in the period on `rptSrchSummary`.
    void showItemReport();
    // `Command3`: the customer's statement.
    void showStatement();

    FlexGrid& grid(LedgerPage page) { return *m_grids[int(page)]; }
    LedgerPickPanel& pickPanel() { return *m_pick; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    LedgerTab currentTab() const;
    LedgerChoice choice() const;
    void topTabChanged(int tab);
    void fillCurrentPage();
    void fillItemPage(int page);
    void fillCustomerPage(int page);
    void fillSupplierPage(int page);
    void fillNetPosition();
    void setColumnWidths(LedgerPage page);
    void takeChoice(const QString& code, const QString& name);
    void clearPickList();

    AppSession& m_session;
    LedgerViewerHooks m_hooks;
    QLineEdit* m_code = nullptr;
    QLabel* m_name = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QPushButton* m_find = nullptr;
    QTabWidget* m_top = nullptr;
    QTabWidget* m_pages[3] = {};
    QList<FlexGrid*> m_grids;
    QLabel* m_saleTotal = nullptr;   // Label6
    QLabel* m_profitTotal = nullptr; // Label16
    QFrame* m_netFrame = nullptr;    // Frame3
    QLabel* m_netTitle = nullptr;    // Label7
    QList<QLabel*> m_netValues;      // Label11 .. Label15, Label10
    QFrame* m_pickHeading = nullptr; // Frm4
    QLabel* m_pickCaption = nullptr; // Label9
    LedgerPickPanel* m_pick = nullptr;
};

} // namespace vz::accounts
