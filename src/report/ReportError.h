#pragma once

#include <QString>
#include <stdexcept>

namespace vz {

// An error of the report run time: an unknown layout or control, a layout that cannot be read,
// a binding that does not fit the data.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The layout is wider (or taller) than the printable area of the page it is printed on. Callers
// turn it into their own "page does not fit" message.
class ReportPageSizeError : public ReportError {
public:
    using ReportError::ReportError;
};

// The user stopped a report while it was being laid out: nothing is shown and nothing is said.
class ReportCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "The report was stopped"; }
};

} // namespace vz
