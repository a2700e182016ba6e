#pragma once

#include "data/ProgressDisplay.h"
#include "forms/MainWindowAccess.h"
#include "forms/WindowRegistry.h"
#include "support/FakePrinterCatalog.h"
#include "support/FakeTicks.h"
#include "support/RecordingPresenter.h"

#include <QMdiArea>
#include <QStringList>

namespace vz::test {

// A main window as a part of the program registering its windows sees it: a document area with
// its registry, ticks the test sets, a recording presenter and a printer list of the test's own.
class FakeMainWindow final : public MainWindowAccess {
public:
    explicit FakeMainWindow(AppSession& session) : registry(&area, session) {}

    WindowRegistry& windows() override { return registry; }
    OptionTicks& ticks() override { return fakeTicks; }
    ReportPresenter& reports() override { return presenter; }
    PrinterCatalog& printers() override { return printerList; }
    ProgressDisplay& progress() override { return noProgress; }
    void showSectionGate(const QString& code, const QString& caption) override
    {
        sectionGates << code + QLatin1Char('|') + caption;
    }
    void setBackupItemCaption(const QString& caption) override { backupItemCaption = caption; }

    QMdiArea area;
    WindowRegistry registry;
    FakeTicks fakeTicks;
    RecordingPresenter presenter;
    FakePrinterCatalog printerList;
    NoProgress noProgress;
    QStringList sectionGates; // "code|caption" of every gate asked for
    QString backupItemCaption;
};

} // namespace vz::test
