#pragma once

#include "printing/InvoiceTextBlocks.h"

namespace vz {
class TextPage;
}

namespace vz::printing {

// The paper height of the system-printer style, in twips: a line height per line, with room for
// the business headings and the warranty when they print.
int pageStyleHeight(const InvoiceTextJob& job, int lineHeight);

// The warranty on the system printer: its heading lines 1 to 3, the business and the body.
void pageWarrantyBlock(TextPage& page, const InvoiceTextHeader& header);

// Text style 6 on the system printer. Sets this run's text line height to 200 first. False when
// there is no printer to draw on (nothing is printed).
bool writePageStyle(TextPage& page, InvoiceTextJob& job, RunGlobals& globals);

} // namespace vz::printing
