#pragma once

class QLocale;
class QTranslator;

namespace Platform {

// Loads the program's translation for the first of the locale's languages that has one and installs
// it in the application. English, the language of the source texts, needs none. Says nothing itself:
// the command-line client keeps its output clean.
bool installTranslation(QTranslator& translator, const QLocale& locale);

} // namespace Platform
