#pragma once

namespace platform {

// Fontconfig reads the system's font configuration, dozens of XML files, when
// the program first asks for a font: about a third of the start-up. Read on a
// second thread while Qt connects to the display, it no longer holds up the
// first window.

// Starts the reading. Call it before the QApplication is built.
void StartReadingFontConfiguration();

// Returns once the reading has ended. Call it before anything asks for a font.
void FinishReadingFontConfiguration();

}  // namespace platform
