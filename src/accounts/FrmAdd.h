#pragma once

#include "accounts/PartyCards.h"
#include "forms/FormWindow.h"

namespace vz::accounts {

// The master data window `FrmAdd` ("Addition Card"): the tab strip `SST` with the company,
// supplier, area and customer cards. It shows its PartyCards.
class FrmAdd : public forms::FormWindow {
    Q_OBJECT
public:
    explicit FrmAdd(AppSession& session, PartyCardsHooks hooks = {}, QWidget* parent = nullptr);

    PartyCards& cards() { return m_cards; }
    void open() { m_cards.open(); }
    // The card shown: 0 company, 1 supplier, 2 area, 3 customer.
    void setTab(int tab);

protected:
    // Enter in the two choices acts as the Tab key.
    bool windowKey(QWidget* widget, QKeyEvent* key) override;

private:
    // A caption or frame the logic never names: placed, not watched.
    QWidget* place(QWidget* widget, QWidget* parent, int left, int top, int width, int height);
    void addBox(const QString& caption, const QString& name, QWidget* parent, int top,
                int maxLength = 0);
    void addButtons(QWidget* parent, const QList<std::pair<QString, QString>>& buttons, int top);
    QWidget* addSearch(QWidget* page, const QString& caption, const QString& box,
                       const QString& grid);
    void addOption(const QString& name, const QString& caption, bool checked, QWidget* parent,
                   int left, int top, int width);
    void buildSimpleCard(QWidget* page, const SimpleCard& card, const QString& frame,
                         const QStringList& captions);
    void buildCustomerCard(QWidget* page);

    PartyCards& m_cards;
};

} // namespace vz::accounts
