/*
 * Defers the exit by a zero timer, so the caller returns first.
 */
#include "platform/AppExit.h"

#include <QCoreApplication>
#include <QTimer>

namespace vz {

void QtAppExit::requestExit(int code)
{
    QTimer::singleShot(0, qApp, [code] { QCoreApplication::exit(code); });
}

} // namespace vz
