#pragma once

#include "accounts/LedgerPickList.h"

#include <QFrame>

class QLabel;
class QLineEdit;

namespace vz::accounts {

// The ledger viewer's pick list on screen: the blue panel `Pan` with eight rows, each a locked
// box `T1(i)` and the labels `L1(i)`, `L2(i)`, `L3(i)`. The focused row is the highlighted one;
// the arrow keys move through the found rows, Enter takes the row and Escape gives up.
class LedgerPickPanel : public QFrame {
    Q_OBJECT
public:
    explicit LedgerPickPanel(QWidget* parent = nullptr);

    // Shows the first eight rows and puts the focus on the first.
    void showRows(QList<PickCells> rows);
    // `ClearPickList`: the rows emptied, out of the tab order and hidden, the panel hidden. The
    // found rows are kept until Escape.
    void clearRows();
    const LedgerPickList& list() const { return m_list; }

signals:
    // Enter on a row: its code and its `L1` caption (the name after one blank).
    void chosen(const QString& code, const QString& nameCaption);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLineEdit* code;
        QLabel* name;
        QLabel* middle;
        QLabel* right;
    };
    void showCells();
    void highlight(int row, bool on);
    void keyOnRow(int key);

    LedgerPickList m_list;
    QList<Row> m_rows;
};

} // namespace vz::accounts
