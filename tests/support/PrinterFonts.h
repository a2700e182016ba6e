#pragma once

namespace vz::test {

// The fixed-pitch printer fonts the page styles name ("Draft 10cpi", "ROMAN 6CPI") are drawn in
// Noto Sans Mono, loaded from its Debian package (fonts-noto-mono, which the test script
// installs), whatever fixed-pitch font the machine would choose for them: a page's lines measure
// the same on every machine. Ends the test program, saying so, when the font is missing.
void pinPrinterFonts();

} // namespace vz::test
