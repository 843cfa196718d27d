/*
 * Checks descriptions and cleans them for storage, for one line of output or for the log, without
 * keeping state between calls. check() and forDisplay() share isRefused(), so the characters that
 * one rejects are those the other replaces.
 */
#include "Common/descriptiontext.h"

#include <QTextBoundaryFinder>
#include <QVector>

#include "Common/constants.h"

namespace Common {

namespace {

// A cluster of many combining marks still counts once; this bounds what one description may store.
constexpr int MAX_CODE_UNITS_PER_CHARACTER = 16;
constexpr int LOG_PREFIX_LENGTH = 32;

bool isLineBreakOrTab(uint codePoint) {
    return codePoint == '\t' || codePoint == '\n' || codePoint == '\v' || codePoint == '\f' || codePoint == '\r' ||
           codePoint == 0x85 || codePoint == 0x2028 || codePoint == 0x2029;
}

bool hasLoneSurrogate(const QString& text) {
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A high surrogate followed by a low one is a valid pair and is stepped over whole; a
        // surrogate met in any other way is alone.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            return true;
        }
    }
    return false;
}

} // namespace

bool DescriptionText::isRefused(uint codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f) || codePoint == 0x2028 || codePoint == 0x2029 ||
           (codePoint >= 0x202a && codePoint <= 0x202e) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

int DescriptionText::length(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    // toNextBoundary() gives -1 past the end, and an empty text counts as 0.
    while (finder.toNextBoundary() > 0) {
        ++count;
    }
    return count;
}

QString DescriptionText::check(const QString& text) {
    const int limit = Constants::MAX_DESCRIPTION_LENGTH;
    // The cheap size test comes first: beyond 140 * 16 = 2240 code units a text is turned away
    // without a search for clusters.
    if (text.size() > limit * MAX_CODE_UNITS_PER_CHARACTER || length(text) > limit) {
        return tr("The description must not be longer than %1 characters.").arg(limit);
    }
    const QVector<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        if (isRefused(codePoint)) {
            return tr("The description must not contain line breaks or control characters.");
        }
    }
    if (hasLoneSurrogate(text)) {
        return tr("The description must not contain line breaks or control characters.");
    }
    return QString();
}

int DescriptionText::leadingByteOrderMarks(const QString& text) {
    int count = 0;
    while (count < text.size() && text.at(count) == QChar(QChar::ByteOrderMark)) {
        ++count;
    }
    return count;
}

QString DescriptionText::tidy(const QString& text) {
    const QString simplified = text.simplified();
    int start = 0;
    // simplified() does not take U+FEFF for whitespace, so a space behind a leading mark outlives
    // it. This loop drops both: U+FEFF, two spaces and "a" become "a".
    while (start < simplified.size() &&
           (simplified.at(start) == QChar(QChar::ByteOrderMark) || simplified.at(start).isSpace())) {
        ++start;
    }
    return start == 0 ? simplified : simplified.mid(start);
}

QString DescriptionText::forDisplay(const QString& text) {
    QString result;
    result.reserve(text.size());
    const QVector<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        // Tested before isRefused(), which holds for these characters too and would turn them into
        // U+FFFD.
        if (isLineBreakOrTab(codePoint)) {
            result += QLatin1Char(' ');
        } else if (isRefused(codePoint) || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
            result += QChar(QChar::ReplacementCharacter);
        } else {
            result += QString::fromUcs4(&codePoint, 1);
        }
    }
    return result;
}

QString DescriptionText::forLog(const QString& text) {
    // Measured in code units, not clusters, so 100 emoji of two units each are acceptable to
    // check() but are logged as "<200 code units>" with a prefix of 32 units.
    if (text.size() <= Constants::MAX_DESCRIPTION_LENGTH) {
        return forDisplay(text);
    }
    return QStringLiteral("<%1 code units> %2…").arg(text.size()).arg(forDisplay(text.left(LOG_PREFIX_LENGTH)));
}

} // namespace Common
