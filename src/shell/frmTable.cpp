#include "shell/frmTable.h"

#include "data/AppSession.h"
#include "data/DbHelpers.h"
#include "platform/FlexGrid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vz {

frmTable::frmTable(AppSession& session, QWidget* parent)
    : QWidget(parent), m_session(session),
      m_statement(new QLineEdit(QStringLiteral("select * from INFO"))), m_grid(new FlexGrid)
{
    setObjectName(QStringLiteral("frmTable"));
    setWindowTitle(QStringLiteral("Table View"));
    auto* frame = new QWidget;
    frame->setObjectName(QStringLiteral("frmMn"));
    m_statement->setObjectName(QStringLiteral("Text1"));
    m_grid->setObjectName(QStringLiteral("MS"));
    auto* show = new QPushButton(QStringLiteral("Show"));
    show->setObjectName(QStringLiteral("Command1"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Command2"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_statement, 1);
    buttons->addWidget(show);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(frame);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    connect(show, &QPushButton::clicked, this, &frmTable::show_);
    connect(close, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            QWidget::close();
    });
    show_();
}

void frmTable::show_()
{
    // Filled aside first, so a statement that fails leaves the shown rows in place.
    FlexGrid filled;
    try {
        FillGrid(m_session.db(), m_statement->text(), {}, filled);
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
