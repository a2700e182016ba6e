#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QTemporaryFile;

namespace vz {

// The one door through which every file written for outside is written: the company data files,
// the Excel workbooks, the saved reports. The new content goes into a hidden temporary file beside
// the file it replaces (".NAME.XXXXXX" in the same folder, so that the last step is a rename on one
// file system), and takes the file's place in one step only when it is whole. A refusal, a failure
// or a writer that is dropped before `commit` leaves the earlier file exactly as it was and no
// temporary file behind.
//
// The file is its owner's alone (it holds the books' figures); it keeps no more of the rights
// that the file it replaces allowed its owner.
class WholeFile {
public:
    explicit WholeFile(QString path);
    ~WholeFile(); // removes the temporary file unless committed
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Makes the temporary file, open for writing. False (and `error` says why) when the folder
    // does not take it.
    bool open(QString* error = nullptr);

    // The temporary file, open for writing after `open` (for writers that take a device).
    QIODevice& device();
    // The temporary file's name, for writers that open the file themselves by its name
    // (libxlsxwriter): `device` is closed by the first call.
    QString temporaryPath();
    // Writes all of `bytes`; false (and `error`) when the disk took less.
    bool write(const QByteArray& bytes, QString* error = nullptr);

    // Puts the written file in place of the earlier one; false (and `error`) when it cannot, the
    // earlier file then left as it was.
    bool commit(QString* error = nullptr);
    // Drops what was written: the earlier file stays, the temporary file goes.
    void cancel();

    const QString& path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_temp;
};

} // namespace vz
