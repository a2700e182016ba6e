/*
 * Turns a picture into palette indexes and writes them as an LZW-coded GIF. SaveGIF fills the
 * pixel lines and the 256-colour palette, builds the header in a byte buffer, then codes line by
 * line through GifCodeStream, which packs the codes into that same buffer. The buffer is written
 * out and emptied after each line, while leftover bits and a part-filled block wait in the stream
 * for the next one. The commit comes only after the last write has succeeded.
 */
#include "platform/GifWriter.h"

#include "platform/WholeFile.h"

#include <QCoreApplication>
#include <QHash>

#include <array>
#include <cmath>
#include <vector>

namespace vz {

namespace {

constexpr int kGifClearCode = 256;
constexpr int kGifEndCode = 257;
constexpr int kGifFirstTableCode = 258;
constexpr int kGifTableStrings = 253; // codes 258 to 510: every code fits in 9 bits
constexpr int kGifCodeBits = 9;

int gifCubeLevel(int channel)
{
    static constexpr std::array<int, 5> levels{0, 64, 128, 192, 255};
    int best = 0;
    for (int i = 1; i < 5; ++i) {
        // The strict comparison leaves a tie with the lower level: 32 is as far from 0 as from 64
        // and gives level 0, while 33 gives 1.
        if (std::abs(channel - levels[size_t(i)]) < std::abs(channel - levels[size_t(best)]))
            best = i;
    }
    return best;
}

// Packs 9-bit codes least significant bit first into sub-blocks of up to 255 bytes.
class GifCodeStream {
public:
    explicit GifCodeStream(QByteArray& out) : m_out(out) {}

    // At most 7 bits are left from earlier codes, so 16 at most are held here. On an empty stream
    // 256 emits byte 0 and leaves one set bit; a following 5 makes 5 * 2 + 1 = 11, emits that byte
    // and leaves two zero bits.
    void put(int code)
    {
        m_bits |= quint32(code) << m_bitCount;
        m_bitCount += kGifCodeBits;
        while (m_bitCount >= 8) {
            addByte(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_bitCount -= 8;
        }
    }
    void finish()
    {
        if (m_bitCount > 0)
            addByte(char(m_bits & 0xFF));
        m_bits = 0;
        m_bitCount = 0;
        flushBlock();
    }

private:
    void addByte(char byte)
    {
        m_block.append(byte);
        // The length of a block is stored in the one byte before it, so 255 is the most it can
        // hold.
        if (m_block.size() == 255)
            flushBlock();
    }
    void flushBlock()
    {
        if (m_block.isEmpty())
            return;
        m_out.append(char(m_block.size()));
        m_out.append(m_block);
        m_block.clear();
    }

    QByteArray& m_out;
    QByteArray m_block;
    quint32 m_bits = 0;
    int m_bitCount = 0;
};

void appendWord(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

} // namespace

int GIF::cubeIndex(QRgb colour)
{
    return 25 * gifCubeLevel(qBlue(colour)) + 5 * gifCubeLevel(qGreen(colour)) +
           gifCubeLevel(qRed(colour));
}

// Undoes cubeIndex: qRgb(255, 128, 0) has levels 4, 2 and 0, so its index is 0 + 10 + 4 = 14, and
// 14 gives back 14 % 5 = 4, 14 / 5 % 5 = 2 and 14 / 25 = 0.
QRgb GIF::cubeColour(int index)
{
    static constexpr std::array<int, 5> levels{0, 64, 128, 192, 255};
    if (index < 0 || index >= 125)
        return qRgb(0, 0, 0);
    return qRgb(levels[size_t(index % 5)], levels[size_t(index / 5 % 5)],
                levels[size_t(index / 25)]);
}

bool GIF::SaveGIF(const QImage& image, const QString& fileName, bool useTrans, QRgb transColor)
{
    if (m_busy || image.isNull())
        return false;
    m_busy = true;
    // Clears the flag on every return below. Events run by the progress step may call SaveGIF
    // again, and the flag turns that call away.
    struct BusyGuard {
        bool& flag;
        ~BusyGuard() { flag = false; }
    } guard{m_busy};

    const int width = image.width();
    const int height = image.height();

    // The pixels as palette indexes, top line first, and the 256 colours of the palette.
    std::vector<std::vector<uchar>> lines(size_t(height), std::vector<uchar>(size_t(width), 0));
    std::array<QRgb, 256> palette;
    palette.fill(qRgb(0, 0, 0));
    if (image.format() == QImage::Format_Indexed8) {
        const QList<QRgb> table = image.colorTable();
        for (int i = 0; i < std::min<int>(256, int(table.size())); ++i)
            palette[size_t(i)] = table[i];
        // Copied line by line, because QImage pads its scan lines to a multiple of four bytes.
        for (int y = 0; y < height; ++y)
            std::copy_n(image.constScanLine(y), width, lines[size_t(y)].begin());
    } else {
        for (int i = 0; i < 125; ++i)
            palette[size_t(i)] = cubeColour(i);
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < width; ++x)
                lines[size_t(y)][size_t(x)] = uchar(cubeIndex(row[x]));
        }
    }
    // The first entry with the same red, green and blue wins, alpha ignored: black on the cube
    // gives 0, not one of the black entries from 125 up. Without a match the index stays 0.
    int transIndex = 0;
    for (int i = 0; i < 256; ++i) {
        if ((palette[size_t(i)] & 0xFFFFFF) == (transColor & 0xFFFFFF)) {
            transIndex = i;
            break;
        }
    }

    // Beside the earlier picture, which it replaces only when whole.
    WholeFile file(fileName);
    if (!file.open())
        return false;

    QByteArray out;
    out.append(useTrans ? "GIF89a" : "GIF87a");
    appendWord(out, width);
    appendWord(out, height);
    out.append(char(0xF7));
    out.append(char(0)); // background index
    out.append(char(0)); // aspect ratio
    for (const QRgb colour : palette) {
        out.append(char(qRed(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qBlue(colour)));
    }
    if (useTrans) {
        out.append("\x21\xF9\x04\x09", 4);
        appendWord(out, 0);
        out.append(char(transIndex));
        out.append(char(0));
    }
    out.append(char(0x2C));
    appendWord(out, 0);
    appendWord(out, 0);
    appendWord(out, width);
    appendWord(out, height);
    out.append(char(7));
    out.append(char(8)); // LZW minimum code size

    // Within a line, current is the code of the longest string matched so far. Four pixels of 7
    // give the codes 256, 7, 258, 7: the pair 7 7 becomes 258 at the second pixel, is found at the
    // third and goes out at the fourth.
    GifCodeStream codes(out);
    QHash<quint32, int> table; // (prefix code << 8 | pixel) -> code
    for (int y = 0; y < height; ++y) {
        const std::vector<uchar>& line = lines[size_t(y)];
        codes.put(kGifClearCode);
        table.clear();
        int nextCode = kGifFirstTableCode;
        int current = line.empty() ? -1 : line[0];
        for (size_t x = 1; x < line.size(); ++x) {
            const quint32 key = quint32(current) << 8 | line[x];
            const auto found = table.constFind(key);
            if (found != table.constEnd()) {
                current = found.value();
                continue;
            }
            codes.put(current);
            if (table.size() == kGifTableStrings) {
                // Full: start again rather than let a code need a tenth bit.
                codes.put(kGifClearCode);
                table.clear();
                nextCode = kGifFirstTableCode;
            } else {
                table.insert(key, nextCode++);
            }
            current = line[x];
        }
        if (current >= 0)
            codes.put(current);
        if ((y + 1) % 10 == 0) {
            // With 25 lines this reports 40 and 80, and nothing for the last five.
            emit Progress(int(std::lround((y + 1) * 100.0 / height)));
            QCoreApplication::processEvents();
        }
        if (!file.write(out))
            return false;
        out.clear();
    }
    codes.put(kGifEndCode);
    // Must come before the two closing bytes, since it still appends the last block to out.
    codes.finish();
    out.append(char(0));
    out.append(char(0x3B));
    return file.write(out) && file.commit();
}

} // namespace vz
