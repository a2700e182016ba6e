#pragma once

namespace vz::bench {

struct BenchSession;

// The yearly sale by month of every company over the last full year of the data: the build of
// this workstation's `YearSale` rows and the read of the report's rows. Target: under 3 s.
void measureYearSaleAllCompanies(BenchSession& run, int runs);
// The area sale matrix of the company with the most items over the same year: the build of this
// workstation's `TempArSale` and `ArSale` rows, the legend, the total and the report's rows.
// Target: under 1 s.
void measureAreaSaleLargestCompany(BenchSession& run, int runs);

} // namespace vz::bench
