#pragma once

#include "accounts/PartyCards.h"

#include <QHash>
#include <QWidget>

class QTabWidget;

namespace vz::accounts {

// The master data window `FrmAdd` ("Addition Card"): the tab strip `SST` with the company,
// supplier, area and customer cards. It shows the screen state of its PartyCards and forwards
// keys, typing and clicks to it.
class FrmAdd : public QWidget, public forms::ScreenObserver {
    Q_OBJECT
public:
    explicit FrmAdd(AppSession& session, PartyCardsHooks hooks = {}, QWidget* parent = nullptr);
    ~FrmAdd() override;

    PartyCards& cards() { return m_cards; }
    void open();
    // The card shown: 0 company, 1 supplier, 2 area, 3 customer.
    void setTab(int tab);
    QWidget* control(const QString& name) const { return m_controls.value(name); }
    QStringList controlNames() const { return m_controls.keys(); }

    void controlChanged(const QString& control, forms::ControlAspect aspect) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* place(QWidget* widget, const QString& name, QWidget* parent, int left, int top,
                   int width, int height);
    void addBox(const QString& caption, const QString& name, QWidget* parent, int top,
                int maxLength = 0);
    void addButtons(QWidget* parent, const QList<std::pair<QString, QString>>& buttons, int top);
    QWidget* addSearch(QWidget* page, const QString& caption, const QString& box,
                       const QString& grid);
    void buildSimpleCard(QWidget* page, const SimpleCard& card, const QString& frame,
                         const QStringList& captions);
    void buildCustomerCard(QWidget* page);

    PartyCards m_cards;
    QTabWidget* m_tabs = nullptr;
    QHash<QString, QWidget*> m_controls;
};

} // namespace vz::accounts
