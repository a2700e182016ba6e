#pragma once

#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"
#include "printing/ViewedCard.h"
#include "purchase/ViewerProfile.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <vector>

class QSqlQuery;

namespace vz {
struct AppSession;
class Database;
} // namespace vz

namespace vz::purchase {

// What a card viewer asks of the program around it.
struct CardViewerHooks : forms::WindowHooks {
    // `Command3_Click`: prints what the viewer shows.
    std::function<void(const printing::ViewedCard&)> print;
    // Hides the window (Esc in the card number box); it stays loaded.
    std::function<void()> hide;
};

// The logic of one purchase card viewer (`StCard`, `StCardEx` or `ShStCard` by its profile),
// without widgets: the line array, the view's state, the screen state of every control and the
// handlers of its keys and clicks. The viewer reads saved cards and writes nothing, except the
// batch-expiry viewer's expiry fill when it loads.
class CardViewer : public forms::WindowLogic {
public:
    static constexpr int kVisibleRows = 12;

    CardViewer(AppSession& session, const ViewerProfile& profile, CardViewerHooks hooks = {});

    const ViewerProfile& profile() const { return m_profile; }
    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    // The line array: every line of the card opened, each with its ViewCol columns.
    const std::vector<QStringList>& lines() const { return m_lines; }

    // ---- the view's state ----
    qint32 ViewCardNo = 0;
    int ViewLineCount = 0;
    qint32 ViewItemCount = 0;
    // The sum of the lines' "0.00" totals, in double so that a large card keeps every cent.
    double ViewCardTotal = 0;
    int ViewCurLine = 0;
    int ViewFocusRow = 0;
    qint32 ViewLastCardNo = 0;

    // ---- events from the window ----
    void open(); // the window's load
    // Moves the focus as the logic does; the row boxes' got-focus and lost-focus handling runs.
    void setFocus(const QString& control);
    void focusArrived(const QString& control) override;
    bool keyDown(const QString& control, int key, Qt::KeyboardModifiers modifiers = {}) override;
    int keyPress(const QString& control, int ascii) override;
    UiPrompt* refusalPrompt() override;
    void dateChosen(const QString& control, const QDate& day) override;
    void clicked(const QString& control) override;
    void recolour(int nbr, int colour) override;

    // ---- the viewer's procedures ----
    void ShowCard();
    void ClearCard();
    void ShowCardCompany(int line);
    void ResetArr(int z);
    void Command3_Click();
    // What the viewer shows, for its print.
    printing::ViewedCard shown() const;

    // Control names.
    QString rowBox(const QString& array, int row) const;
    static QString code(int row);

private:
    Database& db();
    bool returnTicked() const;
    QString cellText(int line, int column) const;
    // The expiry a line saved without one shows and prints (invalid: none), worked as it is
    // shown; nothing is stored.
    QDate missingExpiry() const;
    void readColours();
    void layOutRows();
    QStringList storedLine(const QSqlQuery& q);
    void showRow(int row, int line, bool retailAsAmount);
    void paintRow(int row, bool focused);
    void numberEntered();
    void stepDown();
    void stepUp();
    void lineDown(int row);
    void lineUp(int row);
    void afterLineMove();
    void dateSearch(const QDate& day);
    void clearSearch();

    AppSession& m_session;
    const ViewerProfile& m_profile;
    CardViewerHooks m_hooks;
    forms::ScreenState m_screen;
    std::vector<QStringList> m_lines;
    // The supplier line of the card opened, which its print carries whatever `Label1` shows
    // after a move through the lines.
    QString m_cardSupplier;
    QDate m_cardDate;
};

} // namespace vz::purchase
