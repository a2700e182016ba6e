/*
 * Fills the test database and scripts the box answers first, then loads and shows the main window
 * on them and builds the command walk over it.
 */
#include "support/WalkedShop.h"

#include "data/AppSession.h"
#include "data/DayKey.h"
#include "data/InfoStore.h"
#include "shell/frmMD.h"
#include "support/FilledShop.h"

namespace vz::test {

WalkedShop::WalkedShop(CommandWalk::Measure measure)
{
    Database& db = env.db();
    fillShop(db, env.clock.today());
    // Same pinned day as the filling above.
    InfoStore(db).write(InfoRow::FirstStartDayKey, Value(dayKey(env.clock.today())));
    env.prompt.answerUnexpected(walkAnswers(exports.path()));

    md = std::make_unique<frmMD>(env.session());
    md->load();
    md->Tru();
    md->resize(1366, 768);
    md->show();
    md->activateWindow();
    walk = std::make_unique<CommandWalk>(*md, env.session().globals, std::move(measure));
}

// Defaulted here, where frmMD is complete, as unique_ptr needs to delete it; members go in
// reverse: walk, md, then env.
WalkedShop::~WalkedShop() = default;

} // namespace vz::test
