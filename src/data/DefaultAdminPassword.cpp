#include "data/DefaultAdminPassword.h"

#include "data/InfoStore.h"

namespace vz {

void seedDefaultAdminPassword(Database& db)
{
    seedHashedInfoRow(db, InfoRow::DefaultAdminPassword, QStringLiteral("tarno"));
}

} // namespace vz
