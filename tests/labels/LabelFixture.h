#pragma once

#include "data/InfoStore.h"
#include "labels/LabelGenerator.h"
#include "support/RecordingPresenter.h"
#include "support/SampleRows.h"
#include "support/TestEnv.h"

#include <memory>

namespace vz::test {

// Items with prices as the label generators read them, the business name, and the rows a print
// left in `General1`.

inline void addLabelItem(Database& db, const QString& code, const QString& name, double stp,
                         double retail = 0)
{
    insertRow(db, "stock",
              {{"ItemCode", code},
               {"ItemName", name},
               {"Cmp", 1},
               {"STP", stp},
               {"Retail", retail},
               {"PerPr", stp / 2},
               {"Stock", 5},
               {"Grop", "A"}});
}

inline void setBusinessName(TestEnv& env, const QString& name)
{
    InfoStore(env.db()).write(InfoRow::BusinessName, InfoColumn::Vallu0, Value(name));
    env.session().globals.businessName = name;
}

// Label settings rows 4 to 11 in the variant's column, Null where the list gives no value.
inline void setLabelSettings(Database& db, InfoColumn column, const QList<Value>& rows4to11)
{
    for (int i = 0; i < rows4to11.size(); ++i)
        InfoStore(db).write(4 + i, column, rows4to11.at(i));
}

inline QString labelSetting(Database& db, InfoColumn column, int row)
{
    const Value v = InfoStore(db).read(row, column);
    return v.isNull() ? QStringLiteral("<null>") : v.textOr(QString());
}

// This workstation's label rows: "SNO: value|value|..." in row order, Null shown as "-".
inline QStringList labelRows(Database& db, const QString& key, const QStringList& columns)
{
    QStringList lines;
    QSqlQuery q =
        db.exec(QStringLiteral("SELECT SNO, %1 FROM General1 WHERE CompN = ? ORDER BY SNO")
                    .arg(columns.join(", ")),
                {Value(key)});
    while (q.next()) {
        QStringList cells;
        for (int c = 1; c <= columns.size(); ++c) {
            const Value v = db.read(q, c);
            cells << (v.isNull() ? QStringLiteral("-") : v.textOr(QString()));
        }
        lines << QStringLiteral("%1: %2").arg(db.read(q, 0).toLong()).arg(cells.join('|'));
    }
    return lines;
}

// A label generator of the variant over the fixture's session, reports recorded.
struct LabelBench {
    explicit LabelBench(TestEnv& env,
                        const labels::LabelGeneratorVariant& variant = labels::plainLabels())
        : env(env)
    {
        forms::WindowHooks hooks;
        hooks.reports = &reports;
        hooks.beforeCommit = [this] {
            if (beforeCommit)
                beforeCommit();
        };
        generator =
            std::make_unique<labels::LabelGenerator>(env.session(), std::move(hooks), variant);
    }
    forms::ScreenState& screen() { return generator->screen(); }
    // Types as the user does: the text lands and the box's change runs.
    void type(const QString& control, const QString& text) { generator->textTyped(control, text); }
    void click(const QString& control)
    {
        generator->textTyped(control, QStringLiteral("1"));
        generator->clicked(control);
    }
    void tick(const QString& control, bool on)
    {
        generator->textTyped(control, on ? QStringLiteral("1") : QStringLiteral("0"));
        generator->clicked(control);
    }

    TestEnv& env;
    RecordingPresenter reports;
    std::function<void()> beforeCommit;
    std::unique_ptr<labels::LabelGenerator> generator;
};

} // namespace vz::test
