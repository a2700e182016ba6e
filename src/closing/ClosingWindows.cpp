#include "closing/ClosingWindows.h"

#include "closing/DataChng.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"

namespace vz::closing {

void registerWindows(MainWindowAccess& main)
{
    registerHookedWindow<DataChng, DataChangesHooks>(
        main, QStringLiteral("DataChng"), QStringLiteral("Data base Changes"),
        [&main](DataChangesHooks& hooks, AppSession&) {
            hooks.backupCaption = [&main](const QString& caption) {
                main.setBackupItemCaption(caption);
            };
        });
    main.windows().alwaysMaximised(QStringLiteral("DataChng"));
}

} // namespace vz::closing
