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
    // Filled aside first, so a statement that fails leaves the shown rows in place.
    FlexGrid filled;
    try {
        FillGrid(m_session.db(), m_screen.text(kStatement), {}, filled);
    } catch (const std::exception& error) {
        m_session.services.prompt.message(PromptIcon::None, QString(),
                                          QString::fromUtf8(error.what()));
        return;
    }
    m_grid->clear();
    m_grid->setRows(filled.rows());
    m_grid->setCols(filled.cols());
    for (int r = 0; r < filled.rows(); ++r) {
        for (int c = 0; c < filled.cols(); ++c) {
            m_grid->setText(r, c, filled.text(r, c));
            if (r == 0)
                m_grid->setCellBold(r, c, filled.cellBold(r, c));
        }
    }
    for (int c = 0; c < filled.cols(); ++c)
        m_grid->setColWidth(c, filled.colWidth(c));
}

} // namespace vz
