#pragma once

#include "forms/WindowHooks.h"

#include <QWidget>
#include <functional>

namespace vz::accounts {

// What the cash, bank, expense and balance sheet windows need from outside beyond every window's
// hooks: how a window's image is printed.
struct CashBankHooks : forms::WindowHooks {
    std::function<void(QWidget&)> printImage;
};

} // namespace vz::accounts
