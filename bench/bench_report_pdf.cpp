// Times laying out and writing to PDF a stock report of 10,000 rows. The report should take
// well under 2 seconds on one core; the time is printed, and the exit code is 1 when it is over.
#include "report/LayoutLoader.h"
#include "report/ReportEngine.h"
#include "report/ReportPainter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 10000;

    vz::ReportData data;
    data.parent.columns = {"itemcode", "itemname", "tradeprice", "perpr",  "stock",
                           "bonus",    "stax",     "Amount",     "SaleAmt"};
    for (int i = 0; i < rows; ++i)
        data.parent.rows << QVariantList{i + 1,
                                         QStringLiteral("ITEM NUMBER %1").arg(i),
                                         12.5 + i,
                                         10.25 + i,
                                         i % 90,
                                         i % 7,
                                         0.5,
                                         (10.75 + i) * (i % 97),
                                         (13.0 + i) * (i % 97)};
    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    vz::ReportLayout layout = vz::LayoutLoader::load(QStringLiteral("StockRep"));
    vz::bindByPosition(layout, data.parent.columns);
    const vz::RenderedReport report = vz::renderReport(layout, data, QDate::currentDate());
    const qint64 laidOut = timer.elapsed();
    if (!vz::ReportPainter::writePdf(report, dir.filePath(QStringLiteral("stock.pdf"))))
        return 2;
    const qint64 total = timer.elapsed();
    std::printf("%d rows, %d pages: layout %lld ms, layout and PDF %lld ms\n", rows,
                report.pageCount(), laidOut, total);
    return total < 2000 ? 0 : 1;
}
