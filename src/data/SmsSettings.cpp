/*
 * Reads the mode cell first, then only the rows that mode needs, writing into the caller's struct
 * as it goes.
 */
#include "data/SmsSettings.h"

#include "data/InfoStore.h"

namespace vz {

void loadSmsSettings(Database& db, SmsSettings& sms)
{
    try {
        InfoStore info(db);
        const auto text = [&](int row) {
            return info.read(row, InfoColumn::Vallu4).textOr({});
        };
        const Value mode = info.read(InfoRow::OwnerName, InfoColumn::Vallu4);
        // Text that is no number counts as 0 and, like 3, ends in the last branch.
        const int number = mode.readsAsNumber() ? int(mode.numberOr(0)) : 0;
        if (number == 1) {
            // This branch leaves apiUrl as the caller had it; only mode 2 reads one.
            sms.mode = 1;
            sms.user = text(15);
            sms.password = text(16);
            sms.address = text(17);
        } else if (number == 2) {
            sms.mode = 2;
            sms.user = text(18);
            sms.password = text(19);
            sms.address = text(20);
            sms.apiUrl = text(21);
        } else {
            const QString none = QStringLiteral("0");
            sms = SmsSettings{0, none, none, none, none};
        }
    } catch (const std::exception&) {
        // The settings stay as far as they were read.
    }
}

} // namespace vz
