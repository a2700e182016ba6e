#include "shell/TableView.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "platform/FlexGrid.h"

namespace vz {

namespace {

const QString kStatement = QStringLiteral("Text1");
const QString kShow = QStringLiteral("Command1");
const QString kClose = QStringLiteral("Command2");

} // namespace

TableView::TableView(AppSession& session, std::function<void()> close)
    : m_session(session), m_close(std::move(close)), m_grid(std::make_unique<FlexGrid>())
{
}

TableView::~TableView() = default;

void TableView::open()
{
    m_screen.setText(kStatement, QStringLiteral("select * from INFO"));
    m_screen.placeFocus(kStatement);
    showRows();
}

void TableView::clicked(const QString& control)
{
    if (control == kShow)
        showRows();
    else if (control == kClose && m_close)
        m_close();
}

void TableView::showRows()
{
    // Read first, so a statement that fails leaves the shown rows in place.
    GridRows rows;
    try {
        rows = ReadGridRows(m_session.db(), m_screen.text(kStatement), {});
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::None, QString(),
                                          QString::fromUtf8(error.what()));
        return;
    }
    ShowGridRows(rows, *m_grid);
}

} // namespace vz
