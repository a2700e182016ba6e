/*
 * Passes requests made through the main window interface on to the frmMD it was built with, or
 * hands that window to the report menu's lookup functions. The progress display is the one part
 * held here.
 */
#include "shell/frmMDAccess.h"

#include "shell/MainCommands.h"
#include "shell/OptionsModel.h"
#include "shell/ReportMenu.h"
#include "shell/frmMD.h"

namespace vz {

// main is kept by reference, so it must outlive this object. PGB() is called during construction,
// so main must already be able to answer it.
frmMDAccess::frmMDAccess(frmMD& main) : m_main(main), m_progress(main.PGB()) {}

WindowRegistry& frmMDAccess::windows()
{
    return m_main.windows();
}

OptionTicks& frmMDAccess::ticks()
{
    return m_main.options();
}

ReportPresenter& frmMDAccess::reports()
{
    return reportPresenter(m_main);
}

PrinterCatalog& frmMDAccess::printers()
{
    return reportPrinters(m_main);
}

void frmMDAccess::showSectionGate(const QString& code, const QString& caption)
{
    m_main.commands().ShowSectionGate(code, caption);
}

void frmMDAccess::dataSwitched(bool closedData)
{
    m_main.dataSwitched(closedData);
}

void frmMDAccess::showLoginAgain()
{
    m_main.showLoginAgain();
}

void frmMDAccess::setBackupItemCaption(const QString& caption)
{
    m_main.options().setBackupItemCaption(caption);
}

} // namespace vz
