// Times the area sale matrix and the yearly sale by month on the generated data of a large
// distributor. Writes only this workstation's rows of the report tables; always exits 0 once it
// has measured; a missed target prints MISSED.

#include "BenchOptions.h"
#include "BenchOutput.h"
#include "BenchSession.h"
#include "DistributionAreaBench.h"

#include "data/Workstation.h"

#include <QApplication>

using namespace vz;
using namespace vz::bench;

int main(int argc, char* argv[])
{
    const BenchCommand command{
        QStringLiteral("Times the area sale matrix and the yearly sale on generated data."),
        QStringLiteral("Timed runs (default 5)."), 5};
    return benchMain<QApplication>(argc, argv, command, [](const BenchOptions& options) {
        BenchSession run;
        run.open(options);
        run.session.globals.workstationKey = makeWorkstationKey(QStringLiteral("BENCH"));
        print(QStringLiteral("Area and yearly sale on %1 (scale %2)")
                  .arg(targetText(options.target))
                  .arg(run.facts.size.scale));
        measureYearSaleAllCompanies(run, options.runs);
        measureAreaSaleLargestCompany(run, options.runs);
        if (run.prompt.boxes > 0)
            print(QStringLiteral("  WRONG: %1 message boxes were shown").arg(run.prompt.boxes));
    });
}
