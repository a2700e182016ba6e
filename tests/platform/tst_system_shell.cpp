#include "platform/SystemShell.h"
#include "support/TestMain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

class SystemShellTest : public QObject {
    Q_OBJECT
private slots:
    void calculatorIsTheFirstOneInstalled()
    {
        QTemporaryDir bin;
        QtSystemShell shell({bin.path()});
        QVERIFY(!shell.startCalculator()); // none installed
        QVERIFY(!shell.openDateTimeSettings());

        QFile calculator(bin.filePath("xcalc"));
        QVERIFY(calculator.open(QIODevice::WriteOnly));
        calculator.write("#!/bin/sh\nexit 0\n");
        calculator.close();
        calculator.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(shell.startCalculator());
    }

    void missingFolderIsNotOpened()
    {
        QTemporaryDir dir;
        QVERIFY(!QtSystemShell().openFolder(dir.filePath("gone")));
    }

    // Only a file is opened: neither a missing one nor a folder.
    void missingFileIsNotOpened()
    {
        QTemporaryDir dir;
        QVERIFY(!QtSystemShell().openFile(dir.filePath("gone.xlsx")));
        QVERIFY(!QtSystemShell().openFile(dir.path()));
    }
};

VZ_TEST(SystemShellTest)
#include "tst_system_shell.moc"
