#include "shell/OptionsModel.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "data/IgnoringErrors.h"
#include "data/InfoStore.h"
#include "data/Passwords.h"
#include "data/UsableSettings.h"
#include "data/WorkstationFiles.h"
#include "shell/OptionGroups.h"
#include "shell/StartSteps.h"
#include "shell/Version.h"

#include <QHash>
#include <cmath>

namespace vz {

namespace {

// The settings rows reach the conversions below through usableSetting, so they convert; what
// else they are given (the text layout of LSP.sys, the default printer's number) may throw
// ValueError (text that is no number, a number out of range).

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
        // A value from outside the settings that cannot be used ends the reading: every tick,
        // global and caption after it keeps the state it had, and the start of the program goes
        // on. A busy database is no such value: while start-up asks for lock failures, they are
        // passed on.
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
    AppSession& session = m_session;
    const auto pick = [this](bool first, const char* firstItem, const char* otherItem) {
        tick(QLatin1String(first ? firstItem : otherItem));
    };

    // The administrator password before anything else: every gate asks for it, whatever the
    // other rows hold. A row that cannot be read, or that is stored more than once (which of them
    // is meant no one can tell), closes every gate for this run: an empty password in its place
    // would open them all to an empty Enter.
    Value admin;
    QMap<int, int> repeated;
    QString unreadable;
    try {
        repeated = info.repeatedRows();
        if (const int times = repeated.value(InfoRow::AdminPassword); times > 1)
            unreadable =
                QStringLiteral("row %1 is stored %2 times").arg(InfoRow::AdminPassword).arg(times);
        else
            admin = db.scalar(QStringLiteral("select Vallu0 from info where nbr=?"),
                              {Value(InfoRow::AdminPassword)});
    } catch (const std::exception& error) {
        unreadable = QString::fromUtf8(error.what());
    }
    if (!unreadable.isEmpty()) {
        globals.adminPassword = Passwords::unmatchable();
        m_session.services.prompt.message(
            PromptIcon::Critical, QStringLiteral("Administrator Password"),
            QStringLiteral("The administrator password cannot be read (%1). The windows that ask "
                           "for it stay closed until the program is started again.")
                .arg(unreadable));
        admin = Value(globals.adminPassword);
    }
    if (admin.isNull()) {
        runStartWrite(session, [&session] {
            InfoStore info(session.db());
            if (info.read(InfoRow::AdminPassword).isNull())
                info.write(InfoRow::AdminPassword, Value(""));
        });
    }
    globals.adminPassword = admin.textOr(QString());

    // Each row by itself: one that cannot be used takes its default, and the others are read as
    // they stand.
    QList<int> numbers = {4, 5, 7, 9, 10, 35, 38, 39, 41, 48, 49, 50, 51};
    for (int nbr = 56; nbr <= 72; ++nbr)
        numbers << nbr;
    numbers << 75 << 77 << 79 << 81;
    const QList<Value> values = info.readRows(numbers);
    QHash<int, Value> row;
    QList<StoredSetting> unusable;
    QMap<int, int> repeatedRead;
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        const int nbr = numbers.at(i);
        if (repeated.contains(nbr)) {
            // The administrator password's box named its row already.
            if (nbr != InfoRow::AdminPassword)
                repeatedRead.insert(nbr, repeated.value(nbr));
            row.insert(nbr, settingDefault(nbr));
            continue;
        }
        if (!isUsableSetting(nbr, values.at(i)))
            unusable.append({nbr, values.at(i)});
        row.insert(nbr, usableSetting(nbr, values.at(i)));
    }
    if (!unusable.isEmpty() || !repeatedRead.isEmpty()) {
        QStringList named;
        if (!repeatedRead.isEmpty())
            named << repeatsNamed(repeatedRead);
        if (!unusable.isEmpty())
            named << settingsNamed(unusable);
        m_session.services.prompt.message(
            PromptIcon::Warning, QStringLiteral("Settings"),
            QStringLiteral("These settings cannot be used, and their defaults are taken until "
                           "they are set again: %1.")
                .arg(named.join(QStringLiteral(", "))));
    }

    // The tick shows what the start does with row 4 as it stands, usable or not.
    pick(!loginPasswordAsked(values.at(numbers.indexOf(InfoRow::LoginPasswordOn))), "PWDIS",
         "PWEN");
    pick(equalsText(row.value(InfoRow::AllowDoubleEntries), "Y"), "DblEntEnbl", "DblEntDis");
    pick(equalsNumber(row.value(InfoRow::PrintHeadings), 1), "Cmpprt", "cmpNotprt");
    pick(equalsNumber(row.value(InfoRow::NegativeStockDirect), 1), "NegAllow", "NegBlock");

    globals.textFontSize = int16(row.value(InfoRow::TextFontSize));
    globals.textLineHeight = int16(row.value(InfoRow::TextLineHeight));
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
    // The count written is taken from the row as it stands when the write is made: another copy
    // may have started while this one's writes were held.
    runStartWrite(session, [&session] {
        InfoStore info(session.db());
        const int copies =
            int16(usableSetting(InfoRow::RunningCopies, info.read(InfoRow::RunningCopies)));
        info.write(InfoRow::RunningCopies, Value(QString::number(copies + 1)));
    });
    pick(equalsText(row.value(InfoRow::PrintPreviousBalance), "1"), "Prp", "PrD");
    pick(equalsText(row.value(InfoRow::DiscountPrintMode), "0"), "DPer", "DAm");
    applyPrintStyle(byte(row.value(InfoRow::InvoicePrintStyle)));

    const Value form = row.value(InfoRow::StockFormStyle);
    tick(QLatin1String(equalsText(form, "0")   ? "DetForm"
                       : equalsNumber(form, 1) ? "shform"
                                               : "mnuExp"));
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
    globals.reverseFeedLines = int16(row.value(InfoRow::ReverseFeedLines));
    globals.invoiceWindowCount = 0;
    runStartWrite(session, [&session] {
        for (int nbr : {InfoRow::ProfitDayKey, InfoRow::LoginPicturePath}) {
            session.db().exec(QStringLiteral("update info set Vallu2=? where %1 and Vallu2 is null")
                                  .arg(singleInfoRow()),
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
