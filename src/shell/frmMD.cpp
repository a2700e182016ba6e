#include "shell/frmMD.h"

#include "data/AppSession.h"
#include "data/WorkstationFiles.h"
#include "shell/Version.h"

#include <QMdiArea>

namespace vz {

frmMD::frmMD(AppSession& session, QWidget* parent)
    : QMainWindow(parent), m_session(session), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMD"));
    m_mdi->setObjectName(QStringLiteral("MDIArea"));
    setCentralWidget(m_mdi);
    setWindowTitle(QStringLiteral("VazaDaro ") + versionText());
    resize(1024, 700);
}

void frmMD::load()
{
    // The per-workstation settings files are created with their defaults when missing.
    WorkstationFiles::createMissing(m_session.services.paths);
}

} // namespace vz
