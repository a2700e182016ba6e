/*
 * Writes new content to a temporary file beside the target and renames it over the target at the
 * end. The calls run from `open` through `write`, `device` or `temporaryPath` to `commit`. They
 * share `m_temp`, which is null before `open` and after a successful `commit` or a `cancel`;
 * `write` and `commit` then return false.
 */
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <unistd.h>

namespace vz {

namespace {

// Returns false whatever happens, so a caller can store the message and fail in one statement; a
// null `error` drops the message.
bool failed(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

} // namespace

WholeFile::WholeFile(QString path) : m_path(std::move(path)) {}

WholeFile::~WholeFile()
{
    cancel();
}

bool WholeFile::open(QString* error)
{
    cancel();
    const QFileInfo target(m_path);
    m_temp = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                              target.fileName() + QStringLiteral(".XXXXXX"));
    if (!m_temp->open()) {
        // Copied first, because the reset destroys the object that holds the text.
        const QString why = m_temp->errorString();
        m_temp.reset();
        return failed(error,
                      QStringLiteral("Cannot write in %1: %2").arg(target.absolutePath(), why));
    }
    return true;
}

// Needs a successful `open` with no `commit` or `cancel` since, as `m_temp` is dereferenced
// unchecked.
QIODevice& WholeFile::device()
{
    return *m_temp;
}

QString WholeFile::temporaryPath()
{
    if (!m_temp)
        return {};
    // Closing keeps the file on disk: it is removed only when `m_temp` is destroyed.
    if (m_temp->isOpen())
        m_temp->close();
    return m_temp->fileName();
}

bool WholeFile::write(const QByteArray& bytes, QString* error)
{
    if (!m_temp || !m_temp->isOpen())
        return failed(error, QStringLiteral("%1: the file is not open").arg(m_path));
    if (m_temp->write(bytes) != bytes.size())
        return failed(error, QStringLiteral("%1: %2").arg(m_path, m_temp->errorString()));
    return true;
}

bool WholeFile::commit(QString* error)
{
    if (!m_temp)
        return failed(error, QStringLiteral("%1: nothing was written").arg(m_path));
    const QString tempName = m_temp->fileName();
    // What was written reaches the disk before it takes the earlier file's place, so that a
    // power cut leaves the one or the other whole.
    {
        QFile written(tempName);
        const bool wasOpen = m_temp->isOpen();
        // `fsync` sees only what has left Qt's buffer, so that is flushed first.
        if (wasOpen && !m_temp->flush())
            return failed(error, QStringLiteral("%1: %2").arg(m_path, m_temp->errorString()));
        // After `temporaryPath` has closed the file there is no handle left, so it is reopened by
        // name to be synced.
        if (wasOpen ? ::fsync(m_temp->handle()) != 0
                    : !(written.open(QIODevice::ReadWrite) && ::fsync(written.handle()) == 0))
            return failed(
                error,
                QStringLiteral("%1: the written file could not be kept on disk").arg(m_path));
    }
    m_temp->close();
    const QFile::Permissions ownerOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    // An earlier file with mode 0640 gives 0600.
    QFile::setPermissions(
        tempName, QFileInfo::exists(m_path) ? QFile::permissions(m_path) & ownerOnly : ownerOnly);
    std::error_code renamed;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(tempName).toStdString()),
                            std::filesystem::path(QFile::encodeName(m_path).toStdString()),
                            renamed);
    if (renamed)
        return failed(error, QStringLiteral("Cannot replace %1: %2")
                                 .arg(m_path, QString::fromStdString(renamed.message())));
    m_temp->setAutoRemove(false);
    m_temp.reset();
    return true;
}

void WholeFile::cancel()
{
    // The temporary file removes itself; the earlier file was never touched.
    m_temp.reset();
}

} // namespace vz
