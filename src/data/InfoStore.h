#pragma once

#include "data/Value.h"

#include <QList>
#include <QMap>
#include <vector>

namespace vz {

class Database;

// The columns of a settings row; each holds a different setting for the same number.
enum class InfoColumn { Vallu0, Vallu2, Vallu4, Valu };
QString infoColumnName(InfoColumn column);

// Row numbers of the settings table, by the name of their main value.
namespace InfoRow {
constexpr int BusinessName = 1;
constexpr int ProfitDayKey = 2;
constexpr int DayProfit = 3;       // Vallu2: DotMatrixPort
constexpr int LoginPasswordOn = 4; // Vallu2/Vallu4 4..11: label settings
constexpr int AllowDoubleEntries = 5;
constexpr int FirstStartDayKey = 6;
constexpr int PrintHeadings = 7;
constexpr int ShowDailyProfit = 8;
constexpr int NegativeStockDirect = 9;
constexpr int TextFontSize = 10;
constexpr int InvoiceBackColor = 11;
constexpr int UseTrackingSale = 12;      // Vallu2: UserCode
constexpr int LoginPicturePath = 13;     // Vallu2: SchemaLevel
constexpr int OwnerName = 14;            // Vallu2: AverageCostOnPurchase, Vallu4: SmsMode
constexpr int BusinessAddress = 15;      // Vallu4: SmsGatewayUser
constexpr int BusinessPhone = 16;        // Vallu4: SmsGatewayPassword
constexpr int YearRepMonthDate = 17;     // Vallu4: SmsGatewayAddress
constexpr int InvoiceGridBackColor = 18; // Vallu4: SmsApiBrand
constexpr int InvoiceGridTextColor = 19; // Vallu4: SmsApiSecret
constexpr int InvoiceGridLineColor = 20; // Vallu4: SmsApiToken
constexpr int PurchaseBackColor = 21;    // Vallu4: SmsApiUrl
constexpr int PurchaseGridBackColor = 22;
constexpr int PurchaseGridTextColor = 23;
constexpr int PurchaseGridLineColor = 24;
constexpr int InvoiceViewBackColor = 25;
constexpr int InvoiceViewGridBackColor = 26;
constexpr int InvoiceViewGridTextColor = 27;
constexpr int InvoiceViewGridLineColor = 28;
constexpr int PurchaseViewBackColor = 29;
constexpr int PurchaseViewGridBackColor = 30;
constexpr int PurchaseViewGridTextColor = 31;
constexpr int PurchaseViewGridLineColor = 32;
constexpr int TextLineHeight = 35;
constexpr int StartReset36 = 36;
constexpr int TextStyleCopy = 37;
constexpr int ProtectStockAddition = 38;
constexpr int FeedLinesAfterBill = 39;
constexpr int SelectedPrinterName = 40;
constexpr int WarrantyPrint = 41;
constexpr int Warranty1Line1 = 43;
constexpr int Warranty1Line2 = 44;
constexpr int Warranty1Line3 = 45;
constexpr int BusinessNameUpper = 46;
constexpr int Warranty1Body = 47;
constexpr int RunningCopies = 48;
constexpr int PrintPreviousBalance = 49;
constexpr int DiscountPrintMode = 50;
constexpr int InvoicePrintStyle = 51;
constexpr int InvoiceWindowReset52 = 52;
constexpr int StockFormStyle = 56;
constexpr int AdminPassword = 57;
constexpr int BonusEntry = 58;
constexpr int DailyCheckBackup = 59;
constexpr int InvoicePageSize = 60;
constexpr int ProtectPurchaseView = 61;
constexpr int ProtectStockChanges = 62;
constexpr int ProtectInvoiceView = 63;
constexpr int ProtectDailySale = 64;
constexpr int ProtectCashTransaction = 65;
constexpr int ProtectCreditDebit = 66;
constexpr int ProtectBankStatement = 67;
constexpr int ProtectLedger = 68;
constexpr int ProtectSaleReport = 69;
constexpr int ProtectYearReport = 70;
constexpr int ProtectAddition = 71;
constexpr int ReverseFeedLines = 72;
constexpr int BoldFonts = 73;
constexpr int ItemNameStyle = 75;
constexpr int BatchExpiryFlag = 76;
constexpr int AccountInvoiceSale = 77;
constexpr int InvoiceReportView = 79;
constexpr int BackupFolder = 81;
constexpr int Warranty1Line4 = 82;
constexpr int Warranty2Line1 = 83;
constexpr int Warranty2Line2 = 84;
constexpr int Warranty2Line3 = 85;
constexpr int Warranty2Line4 = 86;
constexpr int Warranty2Body = 87;
constexpr int LastRow = 87;
// Added to the service code of the switch between whole sale and distribution working; a missing
// row counts 0.
constexpr int ServiceCodeKey = 90;
} // namespace InfoRow

// The value a new database starts with in each column of a row; nullptr leaves the column Null.
struct InfoDefault {
    int nbr;
    const char* vallu0;
    const char* vallu2;
    const char* vallu4;
};
const std::vector<InfoDefault>& infoDefaults();

// Adds settings row `nbr` holding the hash of `plain` (Vallu0), unless the row is there already.
void seedHashedInfoRow(Database& db, int nbr, const QString& plain);

// Inserts every settings row 1..87 with its defaults; used when a database is created.
void seedInfoRows(Database& db);

// The business's name, address and phone line (settings rows 1, 15 and 16) as the printouts head
// their pages; an empty text for a missing row or value.
struct BusinessLines {
    QString name;
    QString address;
    QString phone;
};

// The condition on `info` that finds settings row `nbr` (one bound value) only while the number is
// stored once. A number stored more than once names no row the program can tell it means: it is
// unusable, read as missing and changed by no write.
QString singleInfoRow();

// The settings table. Rows are always found by their number: a missing row, or a number stored
// more than once, reads as Empty and a write to it changes nothing, and it never shifts the values
// of other rows.
class InfoStore {
public:
    explicit InfoStore(Database& db) : m_db(db) {}

    // Single-value read: Empty when the row is missing or on any error, Null for a Null value.
    Value read(int nbr, InfoColumn column = InfoColumn::Vallu0) const;
    // Run read: the values of the listed rows in the order asked; Empty for a missing row.
    QList<Value> readRows(const QList<int>& rows, InfoColumn column = InfoColumn::Vallu0) const;
    // Writes one column of one row; false when the row does not exist. Throws DbError.
    bool write(int nbr, InfoColumn column, const Value& value);
    bool write(int nbr, const Value& value) { return write(nbr, InfoColumn::Vallu0, value); }
    BusinessLines businessLines() const;
    // The numbers stored more than once, with how many times each is. Throws DbError.
    QMap<int, int> repeatedRows() const;

private:
    Database& m_db;
};

} // namespace vz
