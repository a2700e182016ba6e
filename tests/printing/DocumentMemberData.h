#pragma once

#include "printing/InvoicePrintRequest.h"

#include <QMetaType>

// Lets the printing tests carry a document member in their data rows.
Q_DECLARE_METATYPE(vz::printing::DocumentMember)
