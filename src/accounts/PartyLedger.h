#pragma once

#include <QString>

namespace vz::accounts {

// The two ledgers that the entry windows post to, told apart by this description: the customer
// ledger of `frmCRDN` and the supplier ledger of `frmCRDNSup`. Every table and column name here
// comes from code, never from what is typed.
struct PartyLedger {
    QString windowName; // frmCRDN / frmCRDNSup
    QString caption;
    QString ledger;       // AccDet / PartyDet
    QString lineColumn;   // the account's row number: NBR / SNO
    QString docColumn;    // the document number of rows a document posted: Invno / Nbr
    QString dueColumn;    // the amount charged: Credit / Debit
    QString paidColumn;   // the amount received or paid: Debit / Credit
    QString work;         // the staged lines: TempAcc / TempSupp
    QString workPaid;     // Rec / Paid
    QString master;       // Customer / Topay
    QString balance;      // the stored balance: BALANCE / AMT
    qint32 lowestAccount; // 4 for customers (1 to 3 are counter accounts); suppliers unlimited
    bool salesman;        // lines carry a salesman (SID, SName)
    bool sms;             // each saved line is told to the customer by SMS

    // Texts of the window.
    QString partyTitle;     // "Customer" / "Supplier"
    QString blankCode;      // the message of a blank account box
    QString invalidAccount; // the message of an account that does not exist
    QString duplicate;      // the message of an account staged twice
    QString pickDuplicate;  // the pick list's duplicate message outside line editing
    QString totalCaption;   // the caption before the sum of the balances
    QString partyReport;    // caption of Command9
    QString entryLayout;    // rptEntry / rptSuppEntry
    int headingBack = -1;   // background of the heading row and "Total" (-1: the window's own)

    bool isCustomer() const { return salesman; }
};

const PartyLedger& customerLedger();
const PartyLedger& supplierLedger();

} // namespace vz::accounts
