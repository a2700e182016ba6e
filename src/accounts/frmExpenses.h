#pragma once

#include "data/Value.h"

#include "accounts/CashBankHooks.h"
#include "data/BoundQuery.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace vz {
struct AppSession;
class EditableGrid;
class FlexGrid;
} // namespace vz

namespace vz::accounts {

using ExpenseHooks = CashBankHooks;

// "Expenses Details": expense entries under their heads, the list from a date with its total,
// a search by dates and head with its report `rptExp`, and the heads' own grid.
class frmExpenses : public QWidget {
    Q_OBJECT
public:
    enum Tab { AddExpenses = 0, SearchAndReport = 1, ExpenseHead = 2 };

    frmExpenses(AppSession& session, ExpenseHooks hooks, QWidget* parent = nullptr);

    void open();
    // The expenses dated on or after `DT` into `AsGrd`, their total into `Label3`.
    void GRD(const QDate& DT);
    // Empties the text boxes; `Text1` shows the next number and the entry is new again.
    void ClearAll();

    void save();
    // "&Edit" or a double-click: the current row of `AsGrd` into the entry.
    void editCurrent();
    void deleteEntry();
    void showList();
    void showExpenseReport();
    // Any tab click: both head lists again, each on its first head.
    void tabClicked(int tab);
    void headEdited(int row, int column, const QString& text);
    void headDeleteRequested(int row);

    FlexGrid& list() { return *m_list; }
    FlexGrid& found() { return *m_found; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillHeadLists();
    void loadHeads();
    // The search's condition from its boxes.
    BoundQuery searchCondition() const;

    AppSession& m_session;
    ExpenseHooks m_hooks;
    qint32 m_entry = 0; // the number of the entry in the boxes once saved or loaded
    QTabWidget* m_tabs = nullptr;
    QLineEdit* m_number = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_head = nullptr;
    QPlainTextEdit* m_details = nullptr;
    QLineEdit* m_amount = nullptr;
    QPushButton* m_clear = nullptr;
    QDateEdit* m_listFrom = nullptr;
    FlexGrid* m_list = nullptr;
    QLabel* m_listTotal = nullptr;
    QCheckBox* m_byDate = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    QCheckBox* m_byHead = nullptr;
    QComboBox* m_searchHead = nullptr;
    FlexGrid* m_found = nullptr;
    QLabel* m_foundTotal = nullptr;
    EditableGrid* m_heads = nullptr;
};

} // namespace vz::accounts
