/*
 * Ties an editable grid to one master table through the functions in `Table`. The constructor
 * hooks the grid's edit, delete and refusal events; `load` sets the lock and reads the rows. An
 * edit goes through `write`, and the row it returns replaces the one on screen; with no row
 * returned, the whole list is read again. `changed` then tells the owner.
 */
#include "accounts/MasterListGrid.h"

#include "accounts/CashShared.h"
#include "data/AppSession.h"
#include "forms/ClosedDataRefusal.h"

namespace vz::accounts {

MasterListGrid::MasterListGrid(AppSession& session, Table table)
    : m_session(session), m_table(std::move(table)), m_grid(std::make_unique<EditableGrid>())
{
    m_grid->setHeaders(m_table.headers);
    // The number column whole; every other column free text, as `write` keeps it (the bank's
    // account number, an expense head's code of letters and digits).
    m_grid->setColumnForms(
        [caption = m_table.codeCaption, headers = m_table.headers](int column) {
            return column == 0 && !caption.isEmpty() ? forms::BoxForm::whole(caption)
                                                     : forms::BoxForm::text(headers.value(column));
        },
        &m_session.services.prompt);
    // The callbacks hold `this`, so the object must stay at its address for as long as the grid
    // can call them.
    m_grid->edited = [this](int row, int column, const QString& text) {
        edited(row, column, text);
    };
    m_grid->deleteRequested = [this](int row) {
        deleteRequested(row);
    };
    m_grid->refused = [this] {
        forms::refusedForClosedData(m_session);
    };
}

void MasterListGrid::load()
{
    m_grid->setLocked(m_session.globals.closingDataOpen);
    m_grid->load(m_table.rows(m_session.db()));
}

void MasterListGrid::afterChange()
{
    if (changed)
        changed();
}

void MasterListGrid::edited(int row, int column, const QString& text)
{
    if (forms::refusedForClosedData(m_session)) {
        // Reading the rows again replaces the typed text with what is stored.
        load();
        afterChange();
        return;
    }
    const Value id = m_grid->rowId(row);
    std::optional<EditableGrid::Row> stored;
    try {
        // Blank text in the blank row writes nothing, and `stored` stays empty; blank text in a
        // stored row still goes to `write`.
        if (!id.isEmpty() || !text.trimmed().isEmpty())
            stored = m_table.write(m_session.db(), id, column, text);
    } catch (const std::exception& e) {
        m_session.services.prompt.message(PromptIcon::Critical, m_table.failureTitle,
                                          QString::fromLocal8Bit(e.what()));
    }
    // Only this row changes in the grid, so the user's place and the next cell's editor stay.
    if (stored)
        m_grid->setRow(row, std::move(*stored));
    else
        load();
    afterChange();
}

void MasterListGrid::deleteRequested(int row)
{
    UiPrompt& prompt = m_session.services.prompt;
    if (forms::refusedForClosedData(m_session))
        return;
    if (!m_table.deleteQuestion.isEmpty() &&
        prompt.ask(PromptIcon::Question, QStringLiteral("Delete"), m_table.deleteQuestion,
                   PromptAnswer::No) != PromptAnswer::Yes)
        return;
    if (!m_table.remove(m_session.db(), m_grid->rowId(row), m_grid->cellText(row, 0))) {
        prompt.message(PromptIcon::Critical, QStringLiteral("Delete"), m_table.keptText);
        return;
    }
    // A delete shifts the rows below it, so the whole list is read again.
    load();
    afterChange();
}

} // namespace vz::accounts
