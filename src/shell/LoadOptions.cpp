#include "shell/OptionsModel.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/WorkstationFiles.h"
#include "shell/OptionGroups.h"
#include "shell/StartSteps.h"
#include "shell/Version.h"

#include <QHash>
#include <cmath>

namespace vz {

namespace {

// The conversions below throw ValueError on a value the reader cannot use (Null, text that is
// no number, a number out of range); the reader stops there. Empty, a missing row, reads as 0
// and as "".

int wholeNumber(const Value& v, int min, int max)
{
    const double n = std::nearbyint(v.toDouble()); // halves to even
    if (n < min || n > max)
        throw ValueError("Overflow");
    return static_cast<int>(n);
}

int int16(const Value& v)
{
    return wholeNumber(v, -32768, 32767);
}

int byte(const Value& v)
{
    return wholeNumber(v, 0, 255);
}

// Null is equal to nothing; text that is no number cannot be compared with a number.
bool equalsNumber(const Value& v, double n)
{
    return !v.isNull() && v.toDouble() == n;
}

bool equalsText(const Value& v, const char* text)
{
    return !v.isNull() && v.toText() == QLatin1String(text);
}

} // namespace

void OptionsModel::LoadOptionS()
{
    try {
        loadOptionRows();
    } catch (const std::exception& error) {
        // The first value that cannot be used ends the reading: every tick, global and caption
        // after it keeps the state it had, and the start of the program goes on. A busy database
        // is no such value: while start-up asks for lock failures, they are passed on.
        if (busyToPassOn(m_session.db(), error))
            throw;
    }
    emit changed();
}

void OptionsModel::loadOptionRows()
{
    Database& db = m_session.db();
    InfoStore info(db);
    RunGlobals& globals = m_session.globals;
    const auto pick = [this](bool first, const char* firstItem, const char* otherItem) {
        tick(QLatin1String(first ? firstItem : otherItem));
    };

    const QList<Value> head = info.readRows({4, 5, 7, 9});
    pick(equalsNumber(head.at(0), 0), "PWDIS", "PWEN");
    pick(equalsText(head.at(1), "Y"), "DblEntEnbl", "DblEntDis");
    pick(equalsNumber(head.at(2), 1), "Cmpprt", "cmpNotprt");
    pick(equalsNumber(head.at(3), 1), "NegAllow", "NegBlock");

    QList<int> numbers = {10, 35, 38, 39, 41, 48, 49, 50, 51};
    for (int nbr = 56; nbr <= 71; ++nbr)
        numbers << nbr;
    numbers << 75 << 77 << 79 << 81;
    const QList<Value> values = info.readRows(numbers);
    QHash<int, Value> row;
    for (qsizetype i = 0; i < numbers.size(); ++i)
        row.insert(numbers.at(i), values.at(i));

    globals.textFontSize = int16(row.value(InfoRow::TextFontSize));
    globals.textLineHeight = int16(row.value(InfoRow::TextLineHeight));
    AppSession& session = m_session;
    runStartWrite(session,
                  [&session] { InfoStore(session.db()).write(InfoRow::StartReset36, Value("0")); });
    // An unreadable LSP.sys keeps the layout the run had.
    const auto layout =
        WorkstationFiles::readLine(m_session.services.paths.path(AppPaths::Path::TextStyleFile));
    if (layout) {
        try {
            globals.dotMatrixLayout = int16(Value(*layout));
        } catch (const ValueError&) {
        }
    }
    pick(equalsText(row.value(InfoRow::ProtectStockAddition), "1"), "EnbleEnternal",
         "DisableEnternal");
    globals.feedLinesAfterBill = int16(row.value(InfoRow::FeedLinesAfterBill));
    const Value warranty = row.value(InfoRow::WarrantyPrint);
    tick(QLatin1String(equalsText(warranty, "1")   ? "WarPrint"
                       : equalsText(warranty, "2") ? "WarPrint2"
                                                   : "WarNotPrint"));
    // A count that is no usable number ends the reading here. The count written is taken from the
    // row as it stands when the write is made: another copy may have started while this one's
    // writes were held.
    static_cast<void>(int16(row.value(InfoRow::RunningCopies)));
    runStartWrite(session, [&session] {
        InfoStore info(session.db());
        const int copies = int16(info.read(InfoRow::RunningCopies));
        info.write(InfoRow::RunningCopies, Value(QString::number(copies + 1)));
    });
    pick(equalsText(row.value(InfoRow::PrintPreviousBalance), "1"), "Prp", "PrD");
    pick(equalsText(row.value(InfoRow::DiscountPrintMode), "0"), "DPer", "DAm");
    applyPrintStyle(byte(row.value(InfoRow::InvoicePrintStyle)));

    const Value form = row.value(InfoRow::StockFormStyle);
    tick(QLatin1String(equalsText(form, "0")   ? "DetForm"
                       : equalsNumber(form, 1) ? "shform"
                                               : "mnuExp"));
    const Value admin = row.value(InfoRow::AdminPassword);
    if (admin.isNull()) {
        runStartWrite(session, [&session] {
            InfoStore info(session.db());
            if (info.read(InfoRow::AdminPassword).isNull())
                info.write(InfoRow::AdminPassword, Value(""));
        });
    }
    globals.adminPassword = admin.textOr(QString());
    pick(equalsText(row.value(InfoRow::BonusEntry), "0"), "mnuBonB", "mnuBonSt");
    pick(equalsText(row.value(InfoRow::DailyCheckBackup), "0"), "mnuCHDF", "mnuCHDT");
    pick(equalsText(row.value(InfoRow::InvoicePageSize), "0"), "mnuFullpage", "mnuInvPage");
    for (const SecuritySection& s : securitySections()) {
        // Stock Addition (row 38) was read above, with "1" as the protected value; the other
        // sections take "0" as open.
        if (s.row != InfoRow::ProtectStockAddition)
            tick(equalsText(row.value(s.row), "0") ? s.disableItem : s.enableItem);
    }
    const Value textStyle = row.value(InfoRow::ItemNameStyle);
    tick(QLatin1String(equalsText(textStyle, "1")   ? "mnuTxt1"
                       : equalsText(textStyle, "2") ? "mnuTxt2"
                                                    : "mnuTxt3"));
    const Value credit = row.value(InfoRow::AccountInvoiceSale);
    tick(QLatin1String(equalsText(credit, "1")   ? "mnuAlCr"
                       : equalsNumber(credit, 2) ? "mnuAlDeb"
                                                 : "mnuPerm"));
    pick(equalsNumber(row.value(InfoRow::InvoiceReportView), 0), "mnuPrtD", "prtMan");
    const Value backup = row.value(InfoRow::BackupFolder);
    m_backupCaption = backup.isNull()
                          ? QStringLiteral("Dat Backup Location:   (Set Location Please....)")
                          : QStringLiteral("Dat Backup Location: ") + backup.toText();

    // "Printing Location" already follows the style ticked above.
    globals.reverseFeedLines = int16(info.read(InfoRow::ReverseFeedLines));
    globals.invoiceWindowCount = 0;
    runStartWrite(session, [&session] {
        for (int nbr : {InfoRow::ProfitDayKey, InfoRow::LoginPicturePath}) {
            session.db().exec(
                QStringLiteral("update info set Vallu2=? where nbr=? and Vallu2 is null"),
                {Value("0"), Value(nbr)});
        }
    });

    const QString printer = QStringLiteral("DefaultPrinter");
    const QString isDefault = QStringLiteral("Def=?");
    globals.defaultPrinterSno =
        byte(GetFieldValue(db, printer, QStringLiteral("SNO"), isDefault, {Value::yesNo(true)}));
    globals.defaultPrinterName =
        GetFieldValue(db, printer, QStringLiteral("PrinterName"), isDefault, {Value::yesNo(true)})
            .toText();
    m_caption = QStringLiteral("Tolvane Soft       V-") + versionText() +
                QStringLiteral(" Def Printer : ") + globals.defaultPrinterName;
}

} // namespace vz
