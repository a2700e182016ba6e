#pragma once

#include <QString>
#include <QStringList>

namespace vz {

// The installed printers and the one the program prints to. The program's current printer is its
// own choice: changing it does not change the system's default printer; makeUserDefault does that
// where the system lets the desktop user choose a default of their own.
class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Installed printers in the system's order.
    virtual QStringList printerNames() const = 0;
    virtual QString currentPrinter() const = 0;
    virtual void setCurrentPrinter(const QString& name) = 0;
    // Makes name the desktop user's default printer; false when the system does not allow it.
    virtual bool makeUserDefault(const QString& name) = 0;
};

// The printers Qt's print support knows; the current one starts as the system's default.
class SystemPrinterCatalog final : public PrinterCatalog {
public:
    SystemPrinterCatalog();
    QStringList printerNames() const override;
    QString currentPrinter() const override { return m_current; }
    void setCurrentPrinter(const QString& name) override { m_current = name; }
    // Through CUPS' lpoptions (the user's own lpoptions file); false when it is missing or fails.
    bool makeUserDefault(const QString& name) override;

private:
    QString m_current;
};

} // namespace vz
