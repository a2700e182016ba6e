/*
 * Holds which option items are ticked and which are disabled as two sets of item names, so a query
 * is a set lookup. Ticking an item first clears the rest of its group, while the print style has
 * its own path because it also switches menu items on and off. The public setters finish by
 * emitting changed(), after the state is complete, so a listener that reads the model back sees
 * the new values.
 */
#include "shell/OptionsModel.h"

#include "data/AppSession.h"
#include "data/InfoStore.h"
#include "shell/OptionGroups.h"
#include "shell/Version.h"

namespace vz {

namespace {

const QString kInvoiceReportMenu = QStringLiteral("mnuInvprt");
const QString kPrintingLocationMenu = QStringLiteral("mnuPrLc");

} // namespace

OptionsModel::OptionsModel(AppSession& session, QObject* parent)
    : QObject(parent), m_session(session),
      // The state of the menus before the rows are loaded: only "Show" of Daily Profit is ticked.
      m_ticked({QStringLiteral("showprof")}), m_caption(QStringLiteral("INVOICE SOFTWARE")),
      m_backupCaption(QStringLiteral("Dat Backup Location:"))
{
}

const std::vector<OptionGroup>& OptionsModel::groups() const
{
    return optionGroups();
}

const OptionGroup* OptionsModel::groupOf(const QString& itemName) const
{
    // The result points into the shared group list, so nobody has to free it.
    for (const OptionGroup& g : optionGroups()) {
        for (const OptionItem& item : g.items) {
            if (item.name == itemName)
                return &g;
        }
    }
    return nullptr;
}

const std::vector<OptionGroup>& OptionsModel::printStyleMenu() const
{
    return printStyleSubmenus();
}

bool OptionsModel::isTicked(const QString& itemName) const
{
    return m_ticked.contains(itemName);
}

bool OptionsModel::isEnabled(const QString& itemName) const
{
    // Only exceptions are stored, so a name the model has never seen counts as enabled.
    return !m_disabled.contains(itemName);
}

void OptionsModel::tick(const QString& itemName)
{
    // A name outside every group changes nothing, so a wrong name cannot clear a group's tick.
    if (const OptionGroup* g = groupOf(itemName)) {
        for (const OptionItem& item : g->items)
            m_ticked.remove(item.name);
        m_ticked.insert(itemName);
    }
}

void OptionsModel::applyPrintStyle(int style)
{
    // Clearing all styles first means a number without an entry, such as 2, leaves none ticked,
    // and the printing location then ends up disabled.
    for (const PrintStyleItem& s : printStyleItems())
        m_ticked.remove(s.item);
    m_disabled.remove(kInvoiceReportMenu);
    for (const PrintStyleItem& s : printStyleItems()) {
        if (s.value == style)
            m_ticked.insert(s.item);
    }
    // Only the dot-matrix style prints through the queue that the printing location serves.
    if (isTicked(QStringLiteral("Drpt")))
        m_disabled.remove(kPrintingLocationMenu);
    else
        m_disabled.insert(kPrintingLocationMenu);
}

void OptionsModel::TickPrintStyle(int style)
{
    applyPrintStyle(style);
    emit changed();
}

void OptionsModel::setTicked(const QString& itemName)
{
    tick(itemName);
    emit changed();
}

void OptionsModel::confirmShowProfit()
{
    // Errors are ignored here, so the tick moves for this run even if the row could not be
    // written.
    writeRows({{InfoRow::ShowDailyProfit, QStringLiteral("1")}}, true);
    setTicked(QStringLiteral("showprof"));
}

QString OptionsModel::caption() const
{
    return m_caption;
}

void OptionsModel::refreshCaption()
{
    m_caption = QStringLiteral("Tolvane Soft       V-") + versionText() +
                QStringLiteral(" Def Printer : ") + m_session.globals.defaultPrinterName;
    emit changed();
}

void OptionsModel::setCaption(const QString& caption)
{
    m_caption = caption;
    emit changed();
}

QString OptionsModel::backupItemCaption() const
{
    return m_backupCaption;
}

void OptionsModel::setBackupItemCaption(const QString& caption)
{
    m_backupCaption = caption;
    emit changed();
}

void OptionsModel::setHooks(OptionHooks hooks)
{
    m_hooks = std::move(hooks);
}

} // namespace vz
