#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace vz {

// The frame a child window is shown in: its sub-window in the main window's area, else the
// window itself.
QWidget* frameOf(QWidget* window);

// A window's close hook: it closes the window's frame once the handler that asked for it has
// returned. The opener sets `self` to the window once the window exists.
std::function<void()> closeLater(std::shared_ptr<QPointer<QWidget>> self);

} // namespace vz
