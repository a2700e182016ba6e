#pragma once

#include <QWidget>

namespace vz {

// Stands in for a window whose part of the program is not built yet: it carries the window's
// class name and caption and says that the window is not available.
class PlaceholderWindow : public QWidget {
    Q_OBJECT
public:
    PlaceholderWindow(const QString& className, const QString& caption, QWidget* parent = nullptr);
};

} // namespace vz
