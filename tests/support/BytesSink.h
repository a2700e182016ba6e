#pragma once

#include "printing/TextWriter.h"

#include <QByteArray>

namespace vz::test {

// Keeps the bytes a text printout writes.
struct BytesSink final : TextSink {
    QByteArray bytes;
    void write(const QByteArray& written) override { bytes += written; }
};

} // namespace vz::test
