/*
 * Registers four windows under their names with the main window and connects the hooks that need
 * it. Three of them are also set to open maximised; Clos is left out because its size is fixed.
 * The callbacks given for Clos and DataChng fill in the hooks those windows have beyond the common
 * ones and pass each call on to the main window.
 */
#include "closing/ClosingWindows.h"

#include "closing/Clos.h"
#include "closing/DataSet.h"
#include "closing/DataChng.h"
#include "closing/frmDataImport.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"

namespace vz::closing {

void registerWindows(MainWindowAccess& main)
{
    registerHookedWindow<frmDataImport, forms::WindowHooks>(main, QStringLiteral("frmDataImport"),
                                                            QStringLiteral("Data Import"));
    main.windows().alwaysMaximised(QStringLiteral("frmDataImport"));
    registerHookedWindow<DataSet, forms::WindowHooks>(main, QStringLiteral("DataSet"),
                                                      QStringLiteral("Data Setting"));
    main.windows().alwaysMaximised(QStringLiteral("DataSet"));
    registerHookedWindow<Clos, ClosHooks>(main, QStringLiteral("Clos"), QStringLiteral("Closing"),
                                          [&main](ClosHooks& hooks, AppSession&) {
                                              // These hooks keep a reference to main, so it must
                                              // outlive every window that holds them.
                                              hooks.dataSwitched = [&main](bool closedData) {
                                                  main.dataSwitched(closedData);
                                              };
                                              hooks.showLogin = [&main] {
                                                  main.showLoginAgain();
                                              };
                                          });
    registerHookedWindow<DataChng, DataChangesHooks>(
        main, QStringLiteral("DataChng"), QStringLiteral("Data base Changes"),
        [&main](DataChangesHooks& hooks, AppSession&) {
            // Carries a changed backup folder to the main window's menu text.
            hooks.backupCaption = [&main](const QString& caption) {
                main.setBackupItemCaption(caption);
            };
        });
    main.windows().alwaysMaximised(QStringLiteral("DataChng"));
}

} // namespace vz::closing
