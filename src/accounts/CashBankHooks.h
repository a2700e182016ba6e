#pragma once

#include <QWidget>
#include <functional>

namespace vz {
class ReportPresenter;
}

namespace vz::accounts {

// What the cash, bank, expense and balance sheet windows need from outside: where reports go,
// how a window's image is printed, how the window is closed, and (tests) a step run just before
// a save or delete commits.
struct CashBankHooks {
    ReportPresenter* reports = nullptr;
    std::function<void(QWidget&)> printImage;
    std::function<void()> close;
    std::function<void()> beforeCommit;
};

} // namespace vz::accounts
