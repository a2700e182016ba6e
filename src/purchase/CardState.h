#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace vz::purchase {

constexpr int kMaxLines = 500;
constexpr int kVisibleRows = 12;

// One line of the card: sixteen texts, as the line array keeps them (columns in Col).
using CardLine = std::array<QString, 16>;

// The card's lines, rows 0 to 499; a row that holds no line has empty texts.
class CardLines {
public:
    CardLines() : m_rows(kMaxLines) {}
    CardLine& operator[](int row) { return m_rows.at(static_cast<size_t>(row)); }
    const CardLine& operator[](int row) const { return m_rows.at(static_cast<size_t>(row)); }
    QString& at(int row, int column) { return (*this)[row][static_cast<size_t>(column)]; }
    const QString& at(int row, int column) const
    {
        return (*this)[row][static_cast<size_t>(column)];
    }
    void clear() { m_rows.assign(kMaxLines, CardLine{}); }

private:
    std::vector<CardLine> m_rows;
};

// The form state of one purchase entry window.
struct CardState {
    qint32 CurCardNo = 0;
    bool CardSaved = false;
    bool CardLoaded = false;
    int CurLine = 0;
    int ScreenRow = 0;
    int LineCount = 0;
    int ShownLines = 0;
    // The sum of the lines' "0.00" item totals, in double so that a large card keeps every cent.
    double CardTotal = 0;
    int LookupRow = 0;
    int ScrollCase = 0;
    bool RowPending = false;
    bool UseAverageCost = false;
    qint32 CardSupplierNo = 0;
    bool PaymentSaved = false;
    QDate CardDate;
    double LoadedCardDue = 0;
    // What was paid for the opened card (0 for a new card or a return): its save keeps it paid.
    double LoadedCardPaid = 0;
    bool CardHandedOver = false;
    // The opened saved card is a return: the return tick stays as it says while it is open.
    bool OpenedReturn = false;
    // The item codes of the opened card's stored lines, recounted after it is saved again.
    QStringList LoadedCardItems;
    // The line that visible row 0 shows. Kept explicitly, so that every redraw knows where the
    // rows stand instead of inferring it from the scroll case.
    int FirstShown = 0;
    int LastHitCount = 0;
};

} // namespace vz::purchase
