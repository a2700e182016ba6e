#pragma once

#include "distribution/CompanyReports.h"

#include <QString>
#include <vector>

namespace vz::distribution {

// How the distributor code begins a line of the fixed-width KEB files: as typed and followed by
// `blanksAfter` blanks, or filled with blanks to `width` places.
struct KebCode {
    int blanksAfter = 4;
    int width = 0;
};

extern const QString kKebCustomerHeader;
extern const QString kKebInvoiceHeader;
extern const QString kLumoCustomerHeader;
extern const QString kLumoInvoiceHeader;

// The customer file of the KEB layouts: every customer with its area.
FileSection kebCustomerSection(const KebCode& lead);
// The invoice lines file: sale lines, then return lines, of the period and company.
std::vector<FileSection> kebInvoiceSections(const KebCode& lead, const ExportFilters& filters);

} // namespace vz::distribution
