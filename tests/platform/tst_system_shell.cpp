#include "platform/SystemShell.h"
#include "support/TestMain.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace vz;

class SystemShellTest : public QObject {
    Q_OBJECT
private slots:
    // The first calculator installed starts, placed by its top right corner where it takes an X
    // geometry; its end is told, so that the window that started it takes the keyboard back.
    void calculatorIsTheFirstOneInstalled()
    {
        QTemporaryDir bin;
        QtSystemShell shell({bin.path()});
        bool ended = false;
        QVERIFY(!shell.startCalculator({}, [&] { ended = true; })); // none installed
        QVERIFY(!shell.openDateTimeSettings());
        QVERIFY(!ended);

        QFile calculator(bin.filePath("xcalc"));
        QVERIFY(calculator.open(QIODevice::WriteOnly));
        calculator.write(
            QString("#!/bin/sh\necho \"$@\" > %1\n").arg(bin.filePath("args")).toUtf8());
        calculator.close();
        calculator.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(shell.startCalculator(screen.topRight() + QPoint(-100, 60), [&] { ended = true; }));
        QTRY_VERIFY(ended);
        QFile args(bin.filePath("args"));
        QVERIFY(args.open(QIODevice::ReadOnly));
        QCOMPARE(args.readAll().trimmed(), QByteArray("-geometry -100+60"));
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
