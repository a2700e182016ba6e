/*
 * Supplies the delivered administrator password and adds its hashed row through the shared
 * info-row helper.
 */
#include "data/DefaultAdminPassword.h"

#include "data/InfoStore.h"

namespace vz {

QString deliveredAdminPassword()
{
    return QStringLiteral("tarno");
}

void seedDefaultAdminPassword(Database& db)
{
    seedHashedInfoRow(db, InfoRow::DefaultAdminPassword, deliveredAdminPassword());
}

} // namespace vz
