#pragma once

#include "support/CommandWalk.h"
#include "support/TestEnv.h"

#include <QTemporaryDir>

#include <memory>

namespace vz {
class Database;
class frmMD;
} // namespace vz

namespace vz::test {

// The main window on a filled shop (FilledShop), its day begun, loaded, logged in and shown at
// 1366 x 768, its boxes answered as a clerk who prints answers them (walkAnswers, with the
// exports going to a folder of its own), and the command walk on it, each command going through
// `measure`.
struct WalkedShop {
    explicit WalkedShop(CommandWalk::Measure measure);
    ~WalkedShop();

    Database& db() { return env.db(); }

    TestEnv env;
    QTemporaryDir exports;
    std::unique_ptr<frmMD> md;
    std::unique_ptr<CommandWalk> walk;
};

} // namespace vz::test
