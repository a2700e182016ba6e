#pragma once

#include "forms/WindowLogic.h"

#include <functional>
#include <memory>

namespace vz {

struct AppSession;
class QueryGrid;

// What the Table View does: runs the statement typed in `Text1` and shows its rows in the grid
// `MS`, which reads them beside the window as it scrolls: a table of years of lines shows its
// first rows at once. Running whatever is typed is the window's job; it is reached through the
// protected Data menu.
class TableView : public forms::WindowLogic {
public:
    // `close` unloads the window.
    TableView(AppSession& session, std::function<void()> close);
    ~TableView() override;

    forms::ScreenState& screen() override { return m_screen; }
    QueryGrid& grid() { return *m_grid; } // `MS`

    // The window's load: the settings table's rows.
    void open();

    void clicked(const QString& control) override;

    // "Show": fills the grid; an error is shown and the grid keeps what it showed.
    void showRows();

private:
    AppSession& m_session;
    std::function<void()> m_close;
    forms::ScreenState m_screen;
    std::unique_ptr<QueryGrid> m_grid;
};

} // namespace vz
