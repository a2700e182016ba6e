#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace vz {

// Saves a picture as a GIF file: GIF87a, or GIF89a with a transparent colour. An 8-bit indexed
// picture keeps its own colours; any other is put on a cube of 125 colours (each channel to the
// nearest of 0, 64, 128, 192 and 255). The image data is LZW-coded with 9-bit codes, each scan line
// on its own. The file is written beside its final place and takes that place only when whole, so
// a failed save leaves an earlier file as it was.
class GIF : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False at once while a save of this object runs (the progress step lets events run), and
    // false when the file cannot be written; the next save is accepted either way.
    bool SaveGIF(const QImage& image, const QString& fileName, bool useTrans, QRgb transColor);

    // The colour-cube entry of a colour: 25 x blue level + 5 x green level + red level.
    static int cubeIndex(QRgb colour);
    // The colour of a cube entry (entries 125 to 255 are black).
    static QRgb cubeColour(int index);

signals:
    // After every 10th scan line: the share of the lines written, in percent.
    void Progress(int percents);

private:
    bool m_busy = false;
};

} // namespace vz
