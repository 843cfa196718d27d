#include "Common/jsonsalvage.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Common {

namespace {

// The end (one past the closing brace) of the object opening at `from`, or -1. Braces inside
// strings do not count; the scan gives up after `limit` bytes.
int objectEnd(const QByteArray& bytes, int from, int limit) {
    int depth = 0;
    bool inString = false;
    const int end = static_cast<int>(qMin<qint64>(bytes.size(), static_cast<qint64>(from) + limit));
    for (int i = from; i < end; ++i) {
        const char c = bytes.at(i);
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            } else if (c == '\n' || c == '\0') {
                // No string of ours spans lines or holds a NUL: a quote was lost, or bytes damaged.
                return -1;
            }
            continue;
        }
        if (c == '\0') {
            return -1;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                return i + 1;
            }
        }
    }
    return -1;
}

} // namespace

QJsonArray salvageObjects(const QByteArray& bytes, const QString& requiredKey, int maxObjectBytes) {
    QJsonArray objects;
    // The file's outer object lacks the key, so trying it first costs one scan and no record.
    int from = bytes.indexOf('{');
    while (from >= 0) {
        const int end = objectEnd(bytes, from, maxObjectBytes);
        if (end > 0) {
            QJsonParseError error{};
            const QJsonDocument document = QJsonDocument::fromJson(bytes.mid(from, end - from), &error);
            if (error.error == QJsonParseError::NoError && document.isObject() &&
                document.object().contains(requiredKey)) {
                objects.append(document.object());
                from = bytes.indexOf('{', end);
                continue;
            }
        }
        from = bytes.indexOf('{', from + 1);
    }
    return objects;
}

} // namespace Common
