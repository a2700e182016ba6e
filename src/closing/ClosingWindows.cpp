#include "closing/ClosingWindows.h"

#include "closing/Clos.h"
#include "forms/HookedWindows.h"
#include "forms/MainWindowAccess.h"

namespace vz::closing {

void registerWindows(MainWindowAccess& main)
{
    registerHookedWindow<Clos, ClosHooks>(main, QStringLiteral("Clos"), QStringLiteral("Closing"),
                                          [&main](ClosHooks& hooks, AppSession&) {
                                              hooks.dataSwitched = [&main](bool closedData) {
                                                  main.dataSwitched(closedData);
                                              };
                                              hooks.showLogin = [&main] {
                                                  main.showLoginAgain();
                                              };
                                          });
}

} // namespace vz::closing
