#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

namespace vz {
struct AppSession;
class Database;
class OptionTicks;
class RawPort;
class ReportPresenter;
class TextPage;
} // namespace vz

namespace vz::printing {

// One line of the invoice viewer's line array, as it shows it.
struct ViewedLine {
    QString code;
    QString name;
    double qty = 0;
    double bonus = 0;
    double tp = 0;
    double net = 0;
    double disc = 0; // percent
    double stax = 0; // per unit
    double retail = 0;
    QString batch; // the batch the line was sold from
};

// What the invoice viewer shows of one saved invoice, as plain values.
struct ViewedInvoice {
    qint64 number = 0; // 0 when no invoice is shown
    int account = 0;
    QString name;
    QString address;
    QDate date;
    QString salesman; // as the viewer shows it
    double total = 0; // the viewer's total
    QVector<ViewedLine> lines;
    bool isReturn = false; // a return: "Show Return Invoice" is ticked or the number is below 0
};

// The layout the print-style ticks choose for the viewer's invoice; nothing under the text tick
// `Drpt` (the queue or a text style prints it then). `singlePrint` is false for one invoice of a
// continuous run; `balance` is the customer's balance around the invoice as its ledger holds it
// (documentBalance), which the personal layouts print.
std::optional<DocumentLayoutCall> chooseViewerLayout(const OptionTicks& ticks,
                                                     const ViewedInvoice& invoice, bool singlePrint,
                                                     const DocumentBalance& balance = {});

// Prints the invoice the viewer shows by the road the ticks choose: a document layout, a row of
// the remote print queue, or a text style on this workstation. `PR` is true for a single print,
// false for one invoice of a continuous run. False when nothing went to print, so that a run
// can stop.
class ViewerPrinter {
public:
    ViewerPrinter(AppSession& session, const OptionTicks& ticks, ReportPresenter& presenter,
                  RawPort& port, TextPage& page)
        : m_session(session), m_ticks(ticks), m_presenter(presenter), m_port(port), m_page(page)
    {
    }

    bool PRNT(const ViewedInvoice& invoice, bool PR);

private:
    bool printText(const ViewedInvoice& invoice, const DocumentBalance& balance, bool PR);

    AppSession& m_session;
    const OptionTicks& m_ticks;
    ReportPresenter& m_presenter;
    RawPort& m_port;
    TextPage& m_page;
};

} // namespace vz::printing
