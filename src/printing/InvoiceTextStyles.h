#pragma once

#include "printing/InvoiceTextBlocks.h"

namespace vz::printing {

// The port a style writes to: styles 1 and 3 always to "LPT3", the others to this
// workstation's dot-matrix port.
QString textStylePort(int style, int dotMatrixPort);

// Writes the invoice in text style `style`; false for a style that has no port layout here.
bool writeTextStyle(int style, TextWriter& w, InvoiceTextJob& job);

} // namespace vz::printing
