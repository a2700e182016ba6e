#pragma once

#include "platform/PrinterCatalog.h"

namespace vz::test {

// A printer catalog with a list the test sets; it records every change of the current printer.
class FakePrinterCatalog final : public PrinterCatalog {
public:
    explicit FakePrinterCatalog(QStringList names = {}, QString current = {})
        : m_names(std::move(names)), m_current(std::move(current))
    {
    }

    QStringList printerNames() const override { return m_names; }
    QString currentPrinter() const override { return m_current; }
    void setCurrentPrinter(const QString& name) override
    {
        m_current = name;
        changes << name;
    }
    bool makeUserDefault(const QString& name) override
    {
        userDefaults << name;
        return allowUserDefault;
    }
    void setPrinterNames(const QStringList& names) { m_names = names; }

    QStringList changes;
    QStringList userDefaults; // every name asked to become the desktop user's default
    bool allowUserDefault = true;

private:
    QStringList m_names;
    QString m_current;
};

} // namespace vz::test
