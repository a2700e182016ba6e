/*
 * Describes the customer and supplier ledgers as two constant records, so that one set of window
 * code can serve both. Each function builds its record on the first call and returns the same
 * object afterwards, so callers may hold the reference. The values are matched to the struct's
 * fields by position alone: a field added or moved in PartyLedger must be added or moved in both
 * lists, and two swapped strings would still compile.
 */
#include "accounts/PartyLedger.h"

#include "forms/ScreenState.h"

#include <limits>

namespace vz::accounts {

const PartyLedger& customerLedger()
{
    // The list stops before headingBack, which therefore keeps its default of -1.
    static const PartyLedger ledger{
        QStringLiteral("frmCRDN"),
        QStringLiteral("Customer Acc"),
        QStringLiteral("AccDet"),
        QStringLiteral("NBR"),
        QStringLiteral("Invno"),
        QStringLiteral("Credit"),
        QStringLiteral("Debit"),
        QStringLiteral("TempAcc"),
        QStringLiteral("Rec"),
        QStringLiteral("Customer"),
        QStringLiteral("BALANCE"),
        4,
        true,
        true,
        QStringLiteral("Customer"),
        QStringLiteral("Enter a customer code please."),
        QStringLiteral("Enter a valid customer please."),
        QStringLiteral("This customer is already entered. Plz edit the record."),
        QStringLiteral("This customer is already entered. Plz edit the record."),
        QStringLiteral("Total Customer Balance : "),
        QStringLiteral("Customer Report"),
        QStringLiteral("rptEntry"),
    };
    return ledger;
}

const PartyLedger& supplierLedger()
{
    // Debit and Credit stand the other way round than for customers: a supplier's charge is in
    // Debit. No qint32 lies below the lowest account given here, so it sets no limit.
    static const PartyLedger ledger{
        QStringLiteral("frmCRDNSup"),
        QStringLiteral("Supplier Acc"),
        QStringLiteral("PartyDet"),
        QStringLiteral("SNO"),
        QStringLiteral("Nbr"),
        QStringLiteral("Debit"),
        QStringLiteral("Credit"),
        QStringLiteral("TempSupp"),
        QStringLiteral("Paid"),
        QStringLiteral("Topay"),
        QStringLiteral("AMT"),
        std::numeric_limits<qint32>::min(),
        false,
        false,
        QStringLiteral("Supplier"),
        QStringLiteral("Enter a Supplier code please."),
        QStringLiteral("Enter a valid Supplier please."),
        QStringLiteral("This Supplier is already entered. Plz edit the record."),
        QStringLiteral("This Suppier is already entered. Plz edit the record."),
        QStringLiteral("Total Suppliers Balance : "),
        QStringLiteral("Supplier Report"),
        QStringLiteral("rptSuppEntry"),
        forms::VbColour::DarkOrange,
    };
    return ledger;
}

} // namespace vz::accounts
