#pragma once

#include <QCoreApplication>
#include <QString>

namespace Common {

// What a task description may hold, the same at every way in: text without control characters,
// line breaks or bidi overrides, at most Constants::MAX_DESCRIPTION_LENGTH characters as the user
// sees them (grapheme clusters, so an emoji counts once).
class DescriptionText {
    Q_DECLARE_TR_FUNCTIONS(Common::DescriptionText)

public:
    // Empty when the description is acceptable, else the reason, translated.
    static QString check(const QString& text);
    // Grapheme clusters.
    static int length(const QString& text);
    // C0 and C1 controls, DEL, line and paragraph separators, bidi overrides and isolates.
    static bool isRefused(uint codePoint);

    // The description as it is stored, whatever way it came in: whitespace simplified and leading
    // U+FEFF dropped. D-Bus drops one on the way in and Qt's JSON reader one on the way back, so a
    // description that kept it would not read back the same.
    static QString tidy(const QString& text);
    // The number of U+FEFF at the start of `text`.
    static int leadingByteOrderMarks(const QString& text);

    // A stored description made fit for one line of output: line breaks and tabs become spaces,
    // the other refused characters U+FFFD.
    static QString forDisplay(const QString& text);
    // For a log line about text from outside: the text itself when acceptable in length, else its
    // length and a short cleaned prefix.
    static QString forLog(const QString& text);
};

} // namespace Common
