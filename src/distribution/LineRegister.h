#pragma once

#include "data/BoundQuery.h"
#include "data/DbHelpers.h"
#include "forms/OptionGroup.h"
#include "forms/ReportRun.h"
#include "forms/WindowHooks.h"
#include "forms/WindowLogic.h"

#include <QDate>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vz {
struct AppSession;
class OptionTicks;
class ProgressDisplay;
class QueryGrid;
class RawPort;
class TextWriter;
struct ReportLayout;
} // namespace vz

namespace vz::distribution {

// What a register window asks of the program around it beyond every window's hooks.
struct RegisterHooks : forms::WindowHooks {
    const OptionTicks* ticks = nullptr;  // the main window's option ticks (`Drpt`)
    std::shared_ptr<RawPort> port;       // the dot-matrix port of the text printouts
    ProgressDisplay* progress = nullptr; // the window's progress bar of the exports
};

// The conditions the ticked filters add to a register's statements, each with its values, in the
// order the filters stand.
struct RegisterConditions {
    QString sql; // " AND ..." pieces, or empty
    Params params;
    void add(const QString& condition, const Params& values);
};

// One column of a register list: the name it is shown under, what it reads and how it shows.
struct RegisterColumn {
    QString name;
    QString expression;
    QString format;      // display format, empty for the value as it is
    bool summed = false; // the expression's sum over a group is shown
};

inline constexpr const char* kListedColumn = "Listed";
// The columns of a register report's two footer totals.
inline constexpr const char* kTotalNetColumn = "TotalNet";
inline constexpr const char* kTotalSecondColumn = "TotalSecond";

// A register list: its columns over a view, the condition every listed row meets, how the rows
// are grouped and ordered, and the widths (twips, from the number column) of the grid.
struct RegisterList {
    QList<RegisterColumn> columns;
    QString source;
    QString always; // a condition without values, or empty
    QString groupBy;
    QString orderBy;
    QList<int> widths;
    QList<int> enlargedWidths;

    BoundQuery query(const RegisterConditions& conditions) const;
    // The statement of a report that takes the totals of the whole report in the same pass:
    // every row the conditions keep is read, the list's own condition becomes the column
    // `Listed` (1 for a row of the list, else 0), and each total a column of its own, summed per
    // group in a grouped list.
    BoundQuery queryWithTotals(const RegisterConditions& conditions,
                               const QList<RegisterColumn>& totals) const;
    QStringList names() const;
};

// A filter of a register: its tick box and the frame the tick unlocks.
struct RegisterFilter {
    QString tick;
    QString frame;
};

// The shared logic of the sale and purchase registers: tick boxes that unlock their filter
// frames, lists of companies, customers, suppliers and the rest, the item's name beside its code,
// a list shown line by line ("Detailed") or summed per item ("Grouped") in the grid `MSG` that
// reads its rows as it scrolls, totals summed by the database in double precision, and the sale
// report layouts with the filters' header lines. Each register says its filters, its lists and
// its totals; the conditions are rebuilt from the screen at every button.
class LineRegister : public forms::WindowLogic {
public:
    LineRegister(AppSession& session, RegisterHooks hooks, QList<RegisterFilter> filters);
    ~LineRegister() override;

    forms::ScreenState& screen() override { return m_screen; }
    const forms::ScreenState& screen() const { return m_screen; }
    QueryGrid& grid() { return *m_grid; }
    AppSession& session() const { return m_session; }

    bool ticked(const QString& tick) const;
    bool detailed() const;
    // The whole leading number of a list entry's text; none when it has none.
    std::optional<qint32> codeOf(const QString& control) const;
    QDate date(const QString& control) const;

    // The ticked filters as conditions.
    virtual RegisterConditions conditions() const = 0;
    // The list of the chosen option.
    virtual RegisterList list() const = 0;

    // "Show List": the list into the grid at its widths, then the totals.
    void showList();
    // The grid at its normal widths, or the enlarged ones.
    void applyWidths(bool enlarged);

    int keyPress(const QString& control, int ascii) override;
    forms::BoxForm boxForm(const QString& control) override;
    UiPrompt* refusalPrompt() override;
    void textTyped(const QString& control, const QString& text) override;
    void clicked(const QString& control) override;

protected:
    // Totals under the grid, after the list.
    virtual void showTotals(const RegisterConditions& conditions) = 0;
    // A button other than the tick boxes, the options, "Show List" and "Close".
    virtual void buttonClicked(const QString& control) = 0;
    // A tick box changed (after its frame followed it).
    virtual void tickChanged(const QString& tick) { Q_UNUSED(tick); }

    // The dates of the month so far, the lists, the highest number of `numberTable.numberColumn`
    // in "To:"; errors leave a list empty.
    void openFilters(const QString& numberTable, const QString& numberColumn);
    // A list's entries from a statement of two columns ("code      name"), the first chosen.
    void fillList(const QString& control, const QString& statement, const Params& params = {});
    // Sums of the expressions over the rows of the list that the conditions keep, each row's
    // figure (a group's, when grouped) to the cent as the list shows its amounts, in one pass;
    // as the report's footers, they count the rows the list leaves out. The pass runs on a
    // worker with a connection of its own, the window's thread serving the windows meanwhile.
    QList<double> listedSums(const QStringList& expressions,
                             const RegisterConditions& conditions) const;
    // The statement of the list's report with its two footer totals, `net` and `second`, over
    // every row the conditions keep, added up as the report reads its rows (see
    // RegisterList::queryWithTotals).
    BoundQuery reportRowsWithTotals(const RegisterConditions& conditions, const QString& net,
                                    const QString& second) const;
    // The report's footer labels `netLabel` and `secondLabel` show those two totals; the rows
    // the list leaves out count in them without being placed.
    static void showFooterTotals(ReportLayout& layout, const QString& netLabel,
                                 const QString& secondLabel);
    // The filter conditions that both registers share, by control.
    void addDateRange(RegisterConditions& c, const QString& tick, const QString& column) const;
    void addNumberRange(RegisterConditions& c, const QString& tick, const QString& column) const;
    void addCode(RegisterConditions& c, const QString& tick, const QString& list,
                 const QString& column) const;
    void addItem(RegisterConditions& c, const QString& tick, const QString& column) const;
    // The header lines of the sale report layouts that both registers fill alike.
    QString dateLine() const;
    QString upperEntry(const QString& tick, const QString& list, const QString& label,
                       const QString& all) const;
    QString itemLine() const;
    QString reportingDateLine() const;

    // Runs a report, with its failures shown.
    void report(const std::function<std::optional<forms::ReportRequest>()>& request);

    const RegisterHooks& hooks() const { return m_hooks; }

private:
    void showItemName();

    AppSession& m_session;
    RegisterHooks m_hooks;
    forms::ScreenState m_screen;
    QList<RegisterFilter> m_filters;
    forms::OptionGroup m_options;
    std::unique_ptr<QueryGrid> m_grid;
};

// Control names both registers share.
namespace RegisterControls {
inline constexpr const char* From = "DTP1";
inline constexpr const char* To = "DTP2";
inline constexpr const char* FirstNumber = "Text4";
inline constexpr const char* LastNumber = "Text5";
inline constexpr const char* ItemCode = "Text1";
inline constexpr const char* ItemName = "Label1";
inline constexpr const char* Detailed = "Option1";
inline constexpr const char* Grouped = "Option2";
inline constexpr const char* ShowList = "Command1";
inline constexpr const char* Report = "Command2";
inline constexpr const char* Close = "Command3";
inline constexpr const char* Grid = "MSG";
inline constexpr const char* NetTotal = "Label2";
inline constexpr const char* SecondCaption = "Label6";
inline constexpr const char* SecondTotal = "Label7";
} // namespace RegisterControls

} // namespace vz::distribution
