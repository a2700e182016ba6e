#include "sales/frmPostInv.h"

#include "data/AppSession.h"
#include "data/Balances.h"
#include "data/DbError.h"
#include "data/DbHelpers.h"
#include "data/KeyFilters.h"
#include "data/TextNumber.h"
#include "data/Transaction.h"
#include "data/Value.h"
#include "platform/FlexGrid.h"
#include "platform/KeyFilterInstaller.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace vz {

namespace {

const QString kDateFormat = QStringLiteral("dd-MMM-yyyy");

// One join row per invoice line. An AccDet row whose account is Null does not count as the
// invoice's ledger row. Return invoices (negative numbers) are left out: one paid out in cash has
// no ledger row by design, and posting it here would charge the customer as for a sale. The sort
// keeps the lines of one header together.
const char* const kUnpostedLines = "SELECT p.InvNo, p.AccNo, p.Name, p.Dat, a.AccNo, p.Rec, i.Net "
                                   "FROM InvPar p "
                                   "INNER JOIN Invoice i ON i.InvNo = p.InvNo "
                                   "LEFT JOIN AccDet a ON a.Invno = p.InvNo "
                                   "WHERE p.AccNo > 3 AND p.InvNo > 0 AND a.AccNo IS NULL "
                                   "ORDER BY p.InvNo DESC, p.AccNo, p.Name, p.Dat, p.Rec";

QString cellText(const Value& v)
{
    return v.isNull() ? QStringLiteral("0") : v.toText();
}

QString dateText(const Value& v)
{
    if (v.isNull())
        return QStringLiteral("0");
    const QDate date = v.toDate();
    return date.isValid() ? QLocale::c().toString(date, kDateFormat) : v.toText();
}

struct UnpostedRow {
    QList<Value> keys; // InvNo, CustAccNo, Name, Dat, AccNo, Rec
    double amount = 0.0;
};

} // namespace

frmPostInv::frmPostInv(AppSession& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("frmPostInv"));
    setWindowTitle(QStringLiteral("Invoice Posting"));

    auto* frame = new QGroupBox(QStringLiteral("Posting of Invoice Accounts"), this);
    frame->setObjectName(QStringLiteral("frmMn"));
    auto* frameLayout = new QVBoxLayout(frame);

    m_grid = new FlexGrid(frame);
    m_grid->setObjectName(QStringLiteral("MSR"));
    frameLayout->addWidget(m_grid, 1);
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { rowClicked(row); });

    static const char* const labels[6] = {"Inv #", "C. Code",    "Customer Name",
                                          "Date",  "Inv Amount", "Received"};
    auto* boxes = new QGridLayout;
    for (int i = 0; i < 6; ++i) {
        auto* box = new QLineEdit(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setReadOnly(i < 5);
        boxes->addWidget(new QLabel(QString::fromLatin1(labels[i]), frame), 0, i);
        boxes->addWidget(box, 1, i);
        m_boxes[i] = box;
    }
    boxes->setColumnStretch(2, 2);
    frameLayout->addLayout(boxes);
    installKeyFilter(m_boxes[5], DigitsOnly);
    m_boxes[5]->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("Save"), frame);
    saveButton->setObjectName(QStringLiteral("Command1"));
    auto* closeButton = new QPushButton(QStringLiteral("Close"), frame);
    closeButton->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    frameLayout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &frmPostInv::save);
    connect(closeButton, &QPushButton::clicked, this, &frmPostInv::closeWindow);

    // The frame stands in the middle of the window's width.
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 8);
    outer->addStretch(1);

    ClearAll();
    try {
        FillUnposted();
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                          QString::fromLocal8Bit(e.what()));
    }
}

void frmPostInv::FillUnposted()
{
    Database& db = m_session.db();
    m_grid->clear();
    m_grid->setRows(2);
    m_grid->setCols(2);

    QList<UnpostedRow> rows;
    QSqlQuery q = db.exec(QString::fromLatin1(kUnpostedLines));
    while (q.next()) {
        QList<Value> keys;
        for (int c = 0; c < 6; ++c)
            keys << db.read(q, c);
        if (rows.isEmpty() || rows.last().keys != keys)
            rows.append({keys, 0.0});
        rows.last().amount += roundHalfAway(db.read(q, 6).numberOr(0.0));
    }

    static const char* const headers[8] = {"S.NO",  "InvNo", "CustAccNo", "Name",
                                           "Dated", "AccNo", "Amount",    "Rec"};
    m_grid->setCols(8);
    m_grid->setRows(int(rows.size()) + 1);
    for (int c = 0; c < 8; ++c) {
        m_grid->setText(0, c, QString::fromLatin1(headers[c]));
        if (c > 0) {
            m_grid->setCellBold(0, c, true);
            m_grid->setColWidth(c, twipsToPixels(c >= 5 ? 800 : 1500));
        }
    }
    for (int r = 1; r <= rows.size(); ++r) {
        const UnpostedRow& row = rows.at(r - 1);
        m_grid->setText(r, 0, QString::number(r));
        m_grid->setText(r, 1, cellText(row.keys.at(0)));
        m_grid->setText(r, 2, cellText(row.keys.at(1)));
        m_grid->setText(r, 3, cellText(row.keys.at(2)));
        m_grid->setText(r, 4, dateText(row.keys.at(3)));
        m_grid->setText(r, 5, cellText(row.keys.at(4)));
        m_grid->setText(r, 6, QString::number(qint64(row.amount)));
        m_grid->setText(r, 7, cellText(row.keys.at(5)));
    }
}

void frmPostInv::ClearAll()
{
    for (QLineEdit* box : m_boxes)
        box->clear();
    m_boxes[5]->setStyleSheet(QString());
}

void frmPostInv::rowClicked(int row)
{
    if (row < 1 || row >= m_grid->rows())
        return;
    static const int columns[6] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setText(m_grid->text(row, columns[i]));
}

void frmPostInv::receivedLostFocus()
{
    if (Val(m_boxes[5]->text()) > Val(m_boxes[4]->text())) {
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Amount Access"),
            QStringLiteral("Received Amount is greater than due amount."));
        m_boxes[5]->setStyleSheet(QStringLiteral("QLineEdit { background: yellow; }"));
    } else {
        m_boxes[5]->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    }
}

void frmPostInv::save()
{
    if (!(Val(m_boxes[1]->text()) > 0))
        return;
    try {
        post();
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, QStringLiteral("ErrorInformation"),
                                          QString::fromLocal8Bit(e.what()));
        return;
    }
    ClearAll();
    FillUnposted();
}

void frmPostInv::post()
{
    Database& db = m_session.db();
    const auto accountNo = static_cast<qint32>(Val(m_boxes[1]->text()));
    const auto invNo = static_cast<qint64>(Val(m_boxes[0]->text()));
    const double amount = Val(m_boxes[4]->text());
    const double received = Val(m_boxes[5]->text());

    Transaction tx(db);
    const QString id = db.dialect().rowIdentity();
    const Value rowId =
        db.scalar(QStringLiteral("SELECT %1 FROM AccDet WHERE Invno = ? ORDER BY %1").arg(id),
                  {Value(invNo)});
    const QList<Value> values = {
        Value(accountNo), Value(NextNumber(db, QStringLiteral("AccDet"), QStringLiteral("Entry"))),
        Value(0),         Value(amount),
        Value(invNo),     Value(QStringLiteral("Invoice No : ") + QString::number(invNo)),
        Value(received),  Value(amount - received)};
    if (rowId.isEmpty()) {
        const QDate date = QLocale::c().toDate(m_boxes[3]->text(), kDateFormat);
        QList<Value> params = {Value(NextAccDetNumber(db, accountNo)),
                               date.isValid() ? Value(date) : Value::null()};
        params += values;
        db.exec(QStringLiteral("INSERT INTO AccDet (NBR, Dat, Accno, Entry, Loc, CurrAmt, Invno, "
                               "Detail, Debit, Credit) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                params);
    } else {
        QList<Value> params = values;
        params << rowId;
        db.exec(QStringLiteral("UPDATE AccDet SET Accno = ?, Entry = ?, Loc = ?, CurrAmt = ?, "
                               "Invno = ?, Detail = ?, Debit = ?, Credit = ? WHERE %1 = ?")
                    .arg(id),
                params);
    }
    RecalcCustomerBalance(db, accountNo);
    tx.commit();
}

bool frmPostInv::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_boxes[5] && event->type() == QEvent::FocusOut) {
        // Switching to another program or opening a menu does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            receivedLostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void frmPostInv::closeWindow()
{
    if (parentWidget())
        parentWidget()->close();
    else
        close();
}

} // namespace vz
