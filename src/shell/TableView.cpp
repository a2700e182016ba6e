/*
 * Runs the statement held in a text box against the session's database and shows the result in a
 * grid. Opening fills in a first statement and runs it at once; after that one button runs the
 * current text again and the other calls the close callback.
 */
#include "shell/TableView.h"

#include "data/AppSession.h"
#include "forms/QueryGrid.h"

namespace vz {

namespace {

const QString kStatement = QStringLiteral("Text1");
const QString kShow = QStringLiteral("Command1");
const QString kClose = QStringLiteral("Command2");

} // namespace

TableView::TableView(AppSession& session, std::function<void()> close)
    : m_session(session), m_close(std::move(close)), m_grid(std::make_unique<QueryGrid>())
{
    m_grid->rows().setNumbered(true);
}

// Defined here because the header only declares QueryGrid, and unique_ptr needs the full type to
// delete it.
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
    try {
        m_grid->load(m_session.db(), m_screen.text(kStatement));
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::None, QString(),
                                          QString::fromUtf8(error.what()));
    }
}

} // namespace vz
