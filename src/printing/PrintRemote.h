#pragma once

#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace vz {
class Database;
class OptionTicks;
class RawPort;
class TextPage;
struct RunGlobals;
} // namespace vz

namespace vz::printing {

// One line of a saved invoice as the printing workstation reprints it. A return's line carries
// its returned quantities.
struct RemoteLine {
    QString code;
    QString name;
    QString batch;
    double qty = 0;
    std::optional<double> bonus; // absent when not stored; a stored 0 is present
    double tp = 0;
    std::optional<double> disc;
    double stax = 0;
    double net = 0;
};

// A saved invoice read back for the reprint: its header, its lines in line order, and the
// settings texts printed around them.
struct RemoteInvoice {
    qint32 number = 0;
    int account = 0;
    QString name;
    QString address;
    QDate date;
    QString salesman;
    std::vector<RemoteLine> lines;
    std::array<QString, 10> slot; // as InvoiceTextHeader's slots
};

// The invoice of that number; nothing when it has no saved lines.
std::optional<RemoteInvoice> readRemoteInvoice(Database& db, const OptionTicks& ticks,
                                               qint32 number);

enum class RemotePrintResult {
    Printed,     // printed, or the style prints nothing: the row is done with
    NoInvoice,   // no saved invoice has that number
    PortRefused, // the port would not open: nothing was printed
    PortFailed,  // the port opened but did not take the whole printout
    NoPrinter,   // the system printer style found no printer
};

// What the printing workstation prints with: its own style, port, ticks and clock.
struct RemotePrintContext {
    Database& db;
    const OptionTicks& ticks;
    RunGlobals& globals;
    RawPort& port;
    TextPage& page;
    QDateTime now;
};

// Prints the saved invoice `NN` in this workstation's text style `DotMatrixLayout`: styles 0 to
// 5 on its dot-matrix port, style 6 on the system printer; any other style prints nothing.
RemotePrintResult PrintRemote(RemotePrintContext& context, qint32 NN);

} // namespace vz::printing
