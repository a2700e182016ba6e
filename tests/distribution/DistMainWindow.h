#pragma once

#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "distribution/Dist.h"
#include "forms/WindowRegistry.h"
#include "report/ReportPreview.h"
#include "shell/MainCommands.h"
#include "shell/frmMD.h"
#include "support/TestEnv.h"
#include "support/WidgetDriver.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <memory>
#include <vector>

namespace vz::test {

// The main window on the test's database, logged in, its "&Distribution" menu at hand.
struct DistMainWindow {
    explicit DistMainWindow(TestEnv& env)
    {
        InfoStore(env.db()).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
        md = std::make_unique<frmMD>(env.session());
        md->load();
        md->Tru();
        md->resize(1366, 768);
        md->show();
        md->activateWindow();
        keys::settle();
    }
    // Runs the menu item and returns the panel it opened.
    distribution::Dist* run(const QString& item)
    {
        md->commands().run(item);
        keys::settle();
        return qobject_cast<distribution::Dist*>(md->windows().find("Dist"));
    }
    // The reports shown in the main window's previews, oldest first.
    std::vector<RenderedReport> previews() const
    {
        std::vector<RenderedReport> shown;
        for (QMdiSubWindow* w : md->mdiArea()->subWindowList()) {
            if (auto* preview = qobject_cast<ReportPreview*>(w->widget()))
                shown.push_back(preview->report());
        }
        return shown;
    }
    // The report of the first preview; nullptr when none is open.
    const RenderedReport* shownReport() const
    {
        for (QMdiSubWindow* w : md->mdiArea()->subWindowList()) {
            if (auto* preview = qobject_cast<ReportPreview*>(w->widget()))
                return &preview->report();
        }
        return nullptr;
    }
    std::unique_ptr<frmMD> md;
};

// A test database filled by `rows` for the test's day, then the main window on it.
struct DistMainOnRows : DistMainWindow {
    explicit DistMainOnRows(TestEnv& env,
                            const std::function<void(Database&, const QDate&)>& rows)
        : DistMainWindow((rows(env.db(), env.clock.today()), env))
    {
    }
};

} // namespace vz::test
