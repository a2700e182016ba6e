#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

// Driving the program's real file dialogs (Qt's own, drawn offscreen) and watching the POSIX locks
// that the program holds meanwhile.
namespace vz::test {

// The POSIX locks this process holds on `file`, as the kernel lists them in /proc/locks.
inline int heldLocks(const QString& file)
{
    struct stat status {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return -1;
    const QString inode = QStringLiteral(":%1").arg(quint64(status.st_ino));
    const QString pid = QString::number(::getpid());
    int held = 0;
    // "1: POSIX  ADVISORY  READ 1234 08:01:5678 128 128"
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).split(' ', Qt::SkipEmptyParts);
        if (fields.size() >= 6 && fields.at(1) == QLatin1String("POSIX") && fields.at(4) == pid &&
            fields.at(5).endsWith(inode))
            ++held;
    }
    return held;
}

// Runs `whileShown` on the next file dialog as soon as it runs its own event loop; the dialog is
// left to `whileShown` to close. It waits for the dialog's showing, however long a busy machine
// takes to come to it, and only within the test function that asked: a dialog that never came
// leaves nothing behind for the next one.
inline void whenFileDialogShows(std::function<void(QFileDialog&)> whileShown)
{
    class Watch final : public QObject {
    public:
        explicit Watch(std::function<void(QFileDialog&)> then)
            : QObject(qApp), m_then(std::move(then)), m_test(currentTest())
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (m_done || event->type() != QEvent::Show)
                return QObject::eventFilter(watched, event);
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            const bool stale = currentTest() != m_test;
            if (!dialog && !stale)
                return QObject::eventFilter(watched, event);
            m_done = true;
            qApp->removeEventFilter(this);
            deleteLater();
            // Once the dialog runs its own event loop, where a person's keys reach it.
            if (dialog && !stale) {
                QTimer::singleShot(0, dialog,
                                   [then = std::move(m_then), dialog] { then(*dialog); });
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        static QString currentTest()
        {
            return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('/') +
                   QString::fromLatin1(QTest::currentDataTag());
        }

        std::function<void(QFileDialog&)> m_then;
        QString m_test;
        bool m_done = false;
    };
    new Watch(std::move(whileShown));
}

inline QFileSystemModel* fileModelOf(QFileDialog& dialog)
{
    return dialog.findChild<QFileSystemModel*>();
}

// Waits until the dialog's model has listed `folder` and taken in what it learnt of every entry
// there (what it asks of the icon provider is asked then, on this thread).
inline bool waitForListing(QFileDialog& dialog, const QString& folder)
{
    QFileSystemModel* model = fileModelOf(dialog);
    if (!model)
        return false;
    const QString wanted = QDir(folder).canonicalPath();
    bool loaded = false;
    const auto connection = QObject::connect(
        model, &QFileSystemModel::directoryLoaded, &dialog,
        [&](const QString& path) { loaded = loaded || QDir(path).canonicalPath() == wanted; });
    // The folder may have been listed before the connection was made.
    const QModelIndex index = model->index(wanted);
    if (index.isValid() && !model->canFetchMore(index) && model->rowCount(index) > 0)
        loaded = true;
    const bool listed = QTest::qWaitFor([&] { return loaded; }, 20000);
    QObject::disconnect(connection);
    // The entries' details reach the model before the "loaded" word; one more pass takes in any
    // left.
    QCoreApplication::processEvents();
    return listed && QDir(dialog.directory().absolutePath()).canonicalPath() == wanted;
}

// Goes to `folder` as a clerk does: in a file dialog its path typed into the name box, then
// Enter; a folder dialog would take the folder so typed, and is told its path instead (as the
// path typed into its "Look in" box).
inline void goToFolder(QFileDialog& dialog, const QString& folder)
{
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!name || dialog.fileMode() == QFileDialog::Directory) {
        dialog.setDirectory(folder);
        return;
    }
    name->setText(folder);
    QTest::keyClick(name, Qt::Key_Return);
}

// Opens the entry `entry` of the folder shown by a double-click on it in the dialog's list.
inline bool doubleClickEntry(QFileDialog& dialog, const QString& entry)
{
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QFileSystemModel* model = fileModelOf(dialog);
    if (!list || !model)
        return false;
    QModelIndex index = model->index(dialog.directory().absoluteFilePath(entry));
    if (auto* proxy = qobject_cast<QAbstractProxyModel*>(list->model()))
        index = proxy->mapFromSource(index);
    if (!index.isValid())
        return false;
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

} // namespace vz::test
