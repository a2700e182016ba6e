#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <vector>

namespace vz {

// A date format text ("dd-MMM-yyyy", "dd - mmmm - yyyy", "MMM-yyyy", "hh:mm AM/PM", "Short
// Date", "Long Date") taken apart once, to format many days. Read the classic way: letters are
// not case sensitive, "m" right after an hour means minutes, "n" is minutes, text in double
// quotes and a character after "\" are literal. Names of days and months are English.
//
// Nothing changes after it is made: one may serve several threads at once.
class DateFormat {
public:
    explicit DateFormat(const QString& format = QString());

    QString format(const QDate& date, const QTime& time = QTime(0, 0)) const;

    // The two forms that report captions show as %d and %D.
    static const DateFormat& shortDate();
    static const DateFormat& longDate();

private:
    enum class Part {
        Literal,
        Day,
        Day2,
        DayName,
        DayLongName,
        ShortDate,
        LongDate,
        Month,
        Month2,
        MonthName,
        MonthLongName,
        DayOfYear,
        Year2,
        Year,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPm,
        AmPmUpper,
    };
    struct Piece {
        Part part;
        QString literal;
    };
    void addLiteral(const QString& text);
    void add(Part part);

    std::vector<Piece> m_pieces;
    bool m_twelveHours = false;
};

} // namespace vz
