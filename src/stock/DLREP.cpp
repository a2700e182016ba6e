/*
 * Builds the three-tab daily report window in code and draws its yearly bar chart. The DailyReport
 * object holds the grids, the screen state and the year's figures, while the window places the
 * controls, looks them up by name and passes picks from its lists to the logic as clicks. Data
 * comes back through the screen state: a text change on the chart control reaches showOwnChange(),
 * which redraws from the logic's figures. The constructor has to build the tabs before the pages,
 * and each frame before its contents, because controls name their parents.
 */
#include "stock/DLREP.h"

#include "forms/ControlNames.h"
#include "forms/QueryGrid.h"
#include "forms/WholeBoxes.h"
#include "platform/Twips.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

namespace vz::stock {

namespace {

using forms::ControlKind;
using forms::indexed;
using forms::tabPage;

const QString kDlrepTabs = QStringLiteral("SST");
// One caption a line, in tab order. The build functions pick their pages by the numbers
// ProfitChart, DailySale and Company, so the order here must agree with those.
const QString kDlrepTabCaptions = QStringLiteral("&Profit Chart\nDaily Sa&le\nComp&any");
const QString kDlrepChartControl = QStringLiteral("Chart1");
// Sizes and positions are in twips, 1440 to the inch. At 96 dots an inch that is 15 a pixel, so
// this width comes to about 793 pixels.
constexpr int kDlrepWidth = 11900;
constexpr int kDlrepHeight = 8900;

// The month figures, the legend boxes and the bars all take these colours, which is what lets the
// legend explain the chart.
const QColor kDlrepProfitColour(0, 160, 0);
const QColor kDlrepExpenseColour(Qt::red);
const QColor kDlrepNetColour(Qt::blue);

void setDlrepTextColour(QWidget* widget, const QColor& colour)
{
    // The palette is copied, changed in one role and set again, so the widget's other colours stay
    // as they were.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// A small filled box of the legend.
QLabel* dlrepColourBox(const QColor& colour)
{
    auto* box = new QLabel;
    // Without this a plain label does not paint its Window colour, and the box would look empty.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, colour);
    box->setPalette(palette);
    box->setFrameShape(QFrame::Box);
    return box;
}

} // namespace

// The logic is created in the initializer list because m_report is a reference and must be bound
// there. adopt() takes it over and hands the reference back, so the build functions can already
// place its grids.
DLREP::DLREP(AppSession& session, DailyReportHooks hooks, QWidget* parent)
    : forms::FormWindow(QStringLiteral("DLREP"), QStringLiteral("Daily Report"), parent),
      m_report(adopt(std::make_unique<DailyReport>(session, std::move(hooks))))
{
    resize(twipsToPixels(kDlrepWidth), twipsToPixels(kDlrepHeight));
    build({kDlrepTabs, ControlKind::Tabs, {}, 60, 60, 11760, 8760, kDlrepTabCaptions});
    buildChartTab();
    buildDailySaleTab();
    buildCompanyTab();
    // The hidden mode box the searches read.
    build({"Text3", ControlKind::Box, {}, 0, 0, 100, 100, "4", forms::Hidden | forms::Unwatched});
    keepCentred(kDlrepTabs);
    // Fires once, a second after open() starts it.
    addTimer(QStringLiteral("Timer1"), 1000)->setSingleShot(true);
    m_report.screen().setText(kDlrepTabs, QString::number(DailySale));
    // Runs when the controls of all three tabs exist with their starting texts and states.
    seedScreenState();
}

void DLREP::buildDailySaleTab()
{
    const QString page = tabPage(kDlrepTabs, DailySale);
    // Positions count from the parent's corner, so those of the options are relative to Frame3.
    // Text1 and DTP share one place, with DTP hidden at the start; showing both would put one on
    // top of the other.
    build({
        {"Frame3", ControlKind::Group, page, 120, 60, 11400, 1500, "Search Criteria"},
        {"Option1", ControlKind::Option, "Frame3", 120, 300, 1500, 300, "Item &Sale"},
        {"Option2", ControlKind::Option, "Frame3", 1700, 300, 3200, 300,
         "Customer &Wise Invoices Total"},
        {"Option3", ControlKind::Option, "Frame3", 5000, 300, 2300, 300, "&Date Wise Invoices"},
        {"Option4", ControlKind::Option, "Frame3", 120, 700, 1500, 300, "&Todays Total"},
        {"Option5", ControlKind::Option, "Frame3", 1700, 700, 1600, 300, "&Month wise "},
        {"Option6", ControlKind::Option, "Frame3", 5000, 700, 1700, 300, "&Invoice View"},
        {"Label1", ControlKind::Label, "Frame3", 7500, 220, 2600, 300, "Today's Details"},
        {"Text1", ControlKind::Box, "Frame3", 7500, 560, 2600, 360, "1", forms::Centred},
        {"DTP", ControlKind::Date, "Frame3", 7500, 560, 2600, 360, "dd - MMMM - yyyy",
         forms::Hidden},
        {"Combo3", ControlKind::Combo, "Frame3", 7500, 1020, 2600, 360},
        {"Command1", ControlKind::Button, "Frame3", 10200, 540, 1080, 400, "&Find"},
        {"Label2", ControlKind::Panel, page, 120, 1620, 11400, 300, "Status :"},
    });
    // The grids come from the logic object; the window only gives them a name, a parent and a
    // place.
    addControl(&m_report.salesGrid(), QStringLiteral("DG"), control(page), 120, 1980, 11400, 3300);
    addControl(new QLabel(QStringLiteral("Return")), QString(), control(page), 120, 5340, 2000,
               250);
    addControl(&m_report.returnsGrid(), QStringLiteral("DGRET"), control(page), 120, 5600, 11400,
               1400);
    // Label3(1) to Label3(3) stand right above Label4(0) to Label4(2) at the same left edges and
    // widths. The indexes are therefore one apart within a column.
    build({
        {"Label3(0)", ControlKind::Label, page, 120, 7080, 900, 300, "Total :"},
        {"Label3(1)", ControlKind::Panel, page, 1100, 7080, 3450, 300},
        {"Label3(2)", ControlKind::Panel, page, 4620, 7080, 3450, 300},
        {"Label3(3)", ControlKind::Panel, page, 8140, 7080, 3380, 300},
        {"Label4(0)", ControlKind::Panel, page, 1100, 7420, 3450, 300},
        {"Label4(1)", ControlKind::Panel, page, 4620, 7420, 3450, 300},
        {"Label4(2)", ControlKind::Panel, page, 8140, 7420, 3380, 300},
        {"Command5", ControlKind::Button, page, 6500, 7820, 1500, 400, "Print"},
        {"Command3", ControlKind::Button, page, 8100, 7820, 1600, 400, "&Calculator"},
        {"Command7", ControlKind::Button, page, 9800, 7820, 1500, 400, "&Exit"},
    });
    // The casts here rely on build() making a Box a QLineEdit and a Combo a QComboBox.
    qobject_cast<QLineEdit*>(control(QStringLiteral("Text1")))->setMaxLength(21);
    auto* months = qobject_cast<QComboBox*>(control(QStringLiteral("Combo3")));
    months->setEditable(true);
    // A month picked from the list searches.
    connect(months, &QComboBox::activated, this,
            [this] { logic().clicked(QStringLiteral("Combo3")); });
}

void DLREP::buildChartTab()
{
    const QString page = tabPage(kDlrepTabs, ProfitChart);
    build({
        {"Label7", ControlKind::Label, page, 120, 140, 1300, 300, "Select  Year"},
        {"Combo2", ControlKind::Combo, page, 1450, 100, 1500, 360},
        {"Label12", ControlKind::Label, page, 3100, 140, 1500, 300},
    });
    m_chartView = new QChartView;
    // The chart's own legend is off because Frame2 below holds one made of coloured boxes and
    // labels.
    m_chartView->chart()->legend()->setVisible(false);
    m_chartView->setRenderHint(QPainter::Antialiasing);
    // showOwnChange() recognises the chart by this name.
    addControl(m_chartView, kDlrepChartControl, control(page), 120, 560, 11400, 4400,
               forms::Unwatched);
    build({"Frame1", ControlKind::Frame, page, 120, 5040, 11400, 1300});
    const char* const titles[] = {" Profit", " Expence", " Net Profit"};
    const char* const rows[] = {"LabS", "LabP", "LabN"};
    const QColor colours[] = {kDlrepProfitColour, kDlrepExpenseColour, kDlrepNetColour};
    // One row of twelve month figures for each of profit, expenses and net profit. The last
    // figure, row 2 and month 11, starts at 1400 + 830 * 11 = 10530 and 100 + 400 * 2 = 900. It
    // ends at 11330 and 1200, just inside the frame of 11400 by 1300, so wider steps need a wider
    // frame.
    for (int row = 0; row < 3; ++row) {
        build({indexed(QStringLiteral("Label10"), row), ControlKind::Label, "Frame1", 60,
               100 + 400 * row, 1300, 300, QString::fromLatin1(titles[row])});
        for (int month = 0; month < 12; ++month) {
            const QString name = indexed(QLatin1String(rows[row]), month);
            build({name, ControlKind::Label, "Frame1", 1400 + 830 * month, 100 + 400 * row, 800,
                   300, "0"});
            auto* figure = qobject_cast<QLabel*>(control(name));
            figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setDlrepTextColour(figure, colours[row]);
            // A month's total in whole units, a loss with its sign: the row widens to show it.
            holdWhole(name, QLatin1Char('-') + forms::widestWholeAmountText());
        }
    }
    build({"Frame2", ControlKind::Frame, page, 120, 6420, 6000, 420});
    const char* const legend[] = {"Profit", "Expances", "Net Profit"};
    // Entries are 1900 apart. The third box starts at 3920 and its label ends at 4250 + 1300 =
    // 5550, within the frame's 6000.
    for (int entry = 0; entry < 3; ++entry) {
        addControl(dlrepColourBox(colours[entry]), QString(), control(QStringLiteral("Frame2")),
                   120 + 1900 * entry, 85, 250, 250);
        addControl(new QLabel(QString::fromLatin1(legend[entry])), QString(),
                   control(QStringLiteral("Frame2")), 450 + 1900 * entry, 60, 1300, 300);
    }
    build({
        {"Command2", ControlKind::Button, page, 7000, 6420, 1800, 420, "Year &Report"},
        {"CmdClose", ControlKind::Button, page, 9700, 6420, 1500, 420, "&Exit"},
    });
    auto* years = qobject_cast<QComboBox*>(control(QStringLiteral("Combo2")));
    // activated is emitted when the user picks an entry, not when code fills the list or sets its
    // index, so loading the years triggers no click.
    connect(years, &QComboBox::activated, this,
            [this] { logic().clicked(QStringLiteral("Combo2")); });
}

void DLREP::buildCompanyTab()
{
    const QString page = tabPage(kDlrepTabs, Company);
    addControl(new QLabel(QStringLiteral("Companies Name")), QString(), control(page), 120, 60,
               5600, 300);
    addControl(
        new QLabel(QStringLiteral("S.No                                       Company Name")),
        QString(), control(page), 120, 380, 5600, 300);
    addControl(&m_report.companyGrid(), QStringLiteral("DG2"), control(page), 120, 700, 5600, 5600);
    build({
        {"Text4", ControlKind::Box, page, 120, 6400, 1000, 360},
        {"Text5", ControlKind::Box, page, 1200, 6400, 4520, 360},
        {"Command4", ControlKind::Button, page, 120, 6860, 1500, 400, "Add &New"},
        {"Command6", ControlKind::Button, page, 1700, 6860, 1800, 400, "Delete Company"},
        {"Frame4", ControlKind::Group, page, 5900, 60, 5700, 7000, "Company List"},
        {"Combo1", ControlKind::Combo, "Frame4", 120, 300, 5400, 360},
    });
    addControl(&m_report.companyItems(), QStringLiteral("Fxg3"), control(QStringLiteral("Frame4")),
               120, 760, 5400, 6100);
    build({"Command8", ControlKind::Button, page, 10100, 7220, 1500, 400, "&Exit"});
    // Adding and deleting start disabled. This is set on the widgets before the constructor calls
    // seedScreenState().
    for (const char* locked : {"Command4", "Command6"})
        control(QLatin1String(locked))->setEnabled(false);
    auto* companies = qobject_cast<QComboBox*>(control(QStringLiteral("Combo1")));
    connect(companies, &QComboBox::activated, this,
            [this] { logic().clicked(QStringLiteral("Combo1")); });
}

void DLREP::open()
{
    // A second call while the timer runs starts the wait again from the beginning.
    if (QTimer* first = timer(QStringLiteral("Timer1")))
        first->start();
}

QChart* DLREP::chart() const
{
    return m_chartView->chart();
}

bool DLREP::showOwnChange(const QString& name, QWidget* widget, forms::ControlAspect aspect)
{
    Q_UNUSED(widget);
    // The chart has no text of its own, so a text change on it serves purely as the signal to
    // redraw. The result true reports the change as shown; any other control or aspect returns
    // false and is left to the base window.
    if (name != kDlrepChartControl || aspect != forms::ControlAspect::Text)
        return false;
    drawChart();
    return true;
}

// Rebuilds the series and both axes from the logic's current figures on each call, so nothing of
// the year shown before is carried over.
void DLREP::drawChart()
{
    const YearFigures& year = m_report.yearFigures();
    QChart* chart = m_chartView->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    auto* series = new QBarSeries;
    const QString names[] = {QStringLiteral("Profit"), QStringLiteral("Expence"),
                             QStringLiteral("Net Profit")};
    const QColor colours[] = {kDlrepProfitColour, kDlrepExpenseColour, kDlrepNetColour};
    // Both limits start at 0, which keeps the zero line on the axis. Values from 500 to 900 give a
    // range of 0 to 900, and a loss of 200 lowers the bottom to -200.
    double low = 0;
    double high = 0;
    for (int column = 0; column < 3; ++column) {
        auto* set = new QBarSet(names[column]);
        set->setColor(colours[column]);
        for (int month = 0; month < 12; ++month) {
            // The column number selects the figures and also indexes the names and colours above,
            // so the three must keep the same order.
            const double value = column == 0   ? year.profit[size_t(month)]
                                 : column == 1 ? year.expenses[size_t(month)]
                                               : year.net(month);
            *set << value;
            low = std::min(low, value);
            high = std::max(high, value);
        }
        series->append(set);
    }
    // A series and an axis must both belong to the chart before attachAxis() can link them, hence
    // the order of the calls from here on.
    chart->addSeries(series);
    auto* months = new QBarCategoryAxis;
    // Categories match bars by position, so the labels must come in the same month order as the
    // figures.
    months->append(chartMonthLabels());
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto* amounts = new QValueAxis;
    const AxisSteps steps = wholeAxisSteps(low, high);
    amounts->setRange(steps.from, steps.to);
    // The tick count includes both ends: 5 ticks from 0 to 1000 stand at 0, 250, 500, 750 and
    // 1000. The label format below prints no decimals, so the steps have to fall on whole numbers
    // to be labelled correctly.
    amounts->setTickCount(steps.ticks);
    amounts->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
}

} // namespace vz::stock
