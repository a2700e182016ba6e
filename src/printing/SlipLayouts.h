#pragma once

#include "printing/DocumentLayouts.h"

namespace vz::printing {

struct SlipMemberShape;

// The members with report layouts of their own labels: the thermal rolls (saved invoice,
// unsaved list, purchase card), the personal forms and the company-wise invoice. Each throws
// on failure; printDocumentLayout shows the box.
void printSlip(DocumentPrintContext& context, const DocumentLayoutCall& call,
               const SlipMemberShape& shape);
void printPersonal(DocumentPrintContext& context, const DocumentLayoutCall& call);
void printByCompany(DocumentPrintContext& context, const DocumentLayoutCall& call);

} // namespace vz::printing
