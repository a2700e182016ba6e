#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vz::sales {

// The state variables of one sales invoice window, each with its opening value. Every instance
// of the window has its own.
struct InvoiceState {
    int LastLine = 0;  // committed lines; also the index of the entry row
    int CurRow = 0;    // line array row of the focused row
    int CurVisRow = 0; // visible row (0..10) that shows CurRow
    int ScrollState = 0;
    bool RowChanged = false;
    int UndoRow = 0;
    int LineCount = 0;
    int UsedRows = 0;
    int PickerMode = 0; // 0 nothing, 1 customers, 2 items
    bool SkipDoubleCheck = false;
    QString CurRowCode;
    bool InvSaved = true;
    bool LinesLocked = false;
    bool EditingOldInv = false;
    qint32 CurInvNo = 0;
    // The number the window's return was saved under: a return prints under its own number, while
    // CurInvNo already holds the next sale's.
    qint32 ReturnInvNo = 0;
    qint32 BrowseInvNo = 0;
    qint32 BrowseLimit = 0; // the highest number Down browses to
    int OldAccNo = 0;
    double PrevBalance = 0;
    double RecAmount = 0;
    QDate InvDate;
    QDate PostingDate;
    double TotalNet = 0;
    double TotalProfit = 0;
    qint32 TotalQty = 0;
    bool PrintAfterSave = false;
    // Print-only promised the unsaved list to the remote printer: whichever save stores it queues
    // it, F5 and the End box's F5 included.
    bool RemotePrintOnSave = false;
    // The lines are a looked-up invoice's, unchanged since the End box loaded them: another
    // look-up drops nothing the clerk would miss.
    bool ShowsStoredInvoice = false;
    bool PrintAllowed = true;
    bool AutosaveDone = false;
    double OldProfit = 0;
    QString OldItemCodes;
    // Lines of a loaded saved invoice: code, remaining quantity, remaining bonus, returned
    // quantity, returned bonus.
    std::vector<QStringList> OldLines;
    int OldHeaderCount = 0;
    // Pieces of the loaded invoice's lines returned (Ret + BonRet) when it was loaded; its re-save
    // is refused when a return from the viewer changed them since.
    std::optional<qint64> ReturnedAtLoad;
    // The window shows an invoice stored in the database (saved or loaded here), so a received
    // amount has an invoice to post to.
    bool InvoiceStored = false;
};

} // namespace vz::sales
