/*
 * Checks that the mode stored in info row 14 decides which of the settings in rows 15 to 21
 * loadSmsSettings hands back. Each row holds a different text, so the expected list shows which
 * row ended in which field.
 */
#include "data/InfoStore.h"
#include "data/SmsSettings.h"
#include "support/TestEnv.h"
#include "support/TestMain.h"

#include <QTest>

using namespace vz;

class SmsSettingsRowsTest : public QObject {
    Q_OBJECT
private slots:
    void smsSettingsByMode_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("expected"); // mode, user, password, address, url
        QTest::newRow("phone") << "1" << QStringList{"1", "u", "p", "a", ""};
        QTest::newRow("provider") << "2" << QStringList{"2", "b", "s", "t", "url"};
        QTest::newRow("blocked") << "0" << QStringList{"0", "0", "0", "0", "0"};
        // A mode that is no number is treated like mode 0, and the text fields then hold "0"
        // instead of being empty.
        QTest::newRow("no number") << "x" << QStringList{"0", "0", "0", "0", "0"};
    }
    void smsSettingsByMode()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, expected);
        test::TestEnv env;
        InfoStore info(env.db());
        const char* values[] = {"u", "p", "a", "b", "s", "t", "url"};
        // Row 15 gets "u" and row 21 gets "url": mode 1 is expected to read rows 15 to 17, mode 2
        // rows 18 to 21.
        for (int row = 15; row <= 21; ++row)
            info.write(row, InfoColumn::Vallu4, Value(values[row - 15]));
        info.write(14, InfoColumn::Vallu4, Value(mode));
        SmsSettings sms;
        loadSmsSettings(env.db(), sms);
        QCOMPARE(QStringList(
                     {QString::number(sms.mode), sms.user, sms.password, sms.address, sms.apiUrl}),
                 expected);
    }
};

VZ_TEST(SmsSettingsRowsTest)
#include "tst_sms_settings_rows.moc"
