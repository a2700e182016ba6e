#pragma once

class QWidget;

namespace vz {

struct AppSession;
class frmMD;
class PrinterCatalog;
class ReportPresenter;

// Sets the handlers of the main window's Report menu items that print reports themselves, and
// of F6 "Change Default Printer"; what they need lives as long as the window.
void wireReportMenu(frmMD& window, AppSession& session);

// What F6 did: nothing without an installed printer or with an empty queue; else the queue's
// next printer became its default, and the program's current printer where it is installed.
enum class PrinterStep { NoPrinterInstalled, EmptyQueue, NotInstalled, Selected };

// F6: the next printer of the queue becomes its default and the program's current printer. With
// no printer installed nothing changes.
PrinterStep NextDefaultPrinter(AppSession& session, PrinterCatalog& printers);

// Where the main window shows reports: a preview child window.
ReportPresenter& reportPresenter(frmMD& window);
// The printers the main window's reports print on, with the program's current printer.
PrinterCatalog& reportPrinters(frmMD& window);
// The main window's reports and F6 use `printers` from now on in place of the system's.
void useReportPrinters(frmMD& window, PrinterCatalog& printers);

// The printer settings window on the printers the report menu prints to.
QWidget* createPrinterProp(frmMD& window, AppSession& session);

} // namespace vz
