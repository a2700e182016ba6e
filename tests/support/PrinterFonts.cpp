/*
 * Loads the font files into the application and registers their family as the substitute for each
 * printer font name, once per process.
 */
#include "support/PrinterFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace vz::test {

namespace {

const char* const kFontFiles[] = {"/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf",
                                  "/usr/share/fonts/truetype/noto/NotoSansMono-Bold.ttf"};
const char* const kPinnedFamily = "Noto Sans Mono";
// The printer fonts of the page styles, by the names they are asked for (in any case).
const char* const kPrinterFonts[] = {"Draft 10cpi", "ROMAN 6CPI"};

} // namespace

void pinPrinterFonts()
{
    // The static's initializer runs on the first call only, so later calls cost nothing and add no
    // second copy of the fonts.
    static const bool pinned = [] {
        for (const char* file : kFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            // A file that fails to load gives id -1 and no families, so value(0) is empty and this
            // one comparison also catches a missing file.
            if (QFontDatabase::applicationFontFamilies(id).value(0) != QLatin1String(kPinnedFamily))
                qFatal("The page tests measure their lines in %s: %s is missing (Debian package "
                       "fonts-noto-mono).",
                       kPinnedFamily, file);
        }
        for (const char* name : kPrinterFonts)
            QFont::insertSubstitution(QString::fromLatin1(name),
                                      QString::fromLatin1(kPinnedFamily));
        return true;
    }();
    Q_UNUSED(pinned);
}

} // namespace vz::test
