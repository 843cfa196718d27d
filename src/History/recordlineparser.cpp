#include "History/recordlineparser.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "Common/constants.h"

namespace History {

namespace {

class Cursor {
public:
    explicit Cursor(const QByteArray& text) : m_data(text.constData()), m_end(text.constData() + text.size()) {}

    void skipSpace() {
        while (m_data < m_end && (*m_data == ' ' || *m_data == '\t' || *m_data == '\r' || *m_data == '\n')) {
            ++m_data;
        }
    }
    bool atEnd() const { return m_data >= m_end; }
    char peek() const { return atEnd() ? '\0' : *m_data; }
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        ++m_data;
        return true;
    }

    // A JSON string after its opening quote has been taken.
    bool string(QString& out) {
        out.clear();
        const char* run = m_data;
        while (m_data < m_end) {
            const char c = *m_data;
            if (c == '"') {
                out += QString::fromUtf8(run, static_cast<int>(m_data - run));
                ++m_data;
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                ++m_data;
                continue;
            }
            out += QString::fromUtf8(run, static_cast<int>(m_data - run));
            if (m_end - m_data < 2) {
                return false;
            }
            const char escaped = m_data[1];
            m_data += 2;
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += QLatin1Char(escaped);
                break;
            case 'b':
                out += QLatin1Char('\b');
                break;
            case 'f':
                out += QLatin1Char('\f');
                break;
            case 'n':
                out += QLatin1Char('\n');
                break;
            case 'r':
                out += QLatin1Char('\r');
                break;
            case 't':
                out += QLatin1Char('\t');
                break;
            case 'u': {
                if (m_end - m_data < 4) {
                    return false;
                }
                bool ok = false;
                const ushort unit = QByteArray(m_data, 4).toUShort(&ok, 16);
                if (!ok) {
                    return false;
                }
                out += QChar(unit);
                m_data += 4;
                break;
            }
            default:
                return false;
            }
            run = m_data;
        }
        return false;
    }

    // A key without escapes, as raw bytes; false for anything else (left to the full parser).
    bool plainKey(const char*& begin, int& length) {
        begin = m_data;
        while (m_data < m_end && *m_data != '"') {
            if (*m_data == '\\' || static_cast<unsigned char>(*m_data) < 0x20) {
                return false;
            }
            ++m_data;
        }
        if (m_data >= m_end) {
            return false;
        }
        length = static_cast<int>(m_data - begin);
        ++m_data;
        return true;
    }

    // A JSON number; false for anything else.
    bool number(double& out) {
        const char* start = m_data;
        while (m_data < m_end && (std::isdigit(static_cast<unsigned char>(*m_data)) || *m_data == '-' ||
                                  *m_data == '+' || *m_data == '.' || *m_data == 'e' || *m_data == 'E')) {
            ++m_data;
        }
        if (m_data == start) {
            return false;
        }
        bool ok = false;
        out = QByteArray(start, static_cast<int>(m_data - start)).toDouble(&ok);
        return ok;
    }

private:
    const char* m_data;
    const char* m_end;
};

// As QJsonValue::toInt(0): whole numbers within range, 0 otherwise.
int wholeInt(double value) {
    if (std::floor(value) != value || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(value);
}

} // namespace

RecordLineParser::Result RecordLineParser::parse(const QByteArray& line, HistoryEntry& entry) {
    Cursor cursor(line);
    cursor.skipSpace();
    if (!cursor.take('{')) {
        return Result::Unsupported;
    }
    bool hasDescription = false;
    entry = HistoryEntry();
    const char* keyBegin = nullptr;
    int keyLength = 0;
    const auto keyIs = [&keyBegin, &keyLength](const char* name) {
        return qstrlen(name) == static_cast<uint>(keyLength) && qstrncmp(keyBegin, name, keyLength) == 0;
    };
    QString text;
    cursor.skipSpace();
    if (cursor.take('}')) {
        return Result::NotARecord;
    }
    for (;;) {
        cursor.skipSpace();
        if (!cursor.take('"') || !cursor.plainKey(keyBegin, keyLength)) {
            return Result::Unsupported;
        }
        cursor.skipSpace();
        if (!cursor.take(':')) {
            return Result::Unsupported;
        }
        cursor.skipSpace();
        if (cursor.take('"')) {
            if (!cursor.string(text)) {
                return Result::Unsupported;
            }
            if (keyIs(Constants::description)) {
                entry.description = text;
                hasDescription = true;
            } else if (keyIs(Constants::start_time)) {
                entry.startText = text;
            } else if (keyIs(Constants::time_spent)) {
                entry.timeSpent = 0;
            }
        } else {
            double value = 0;
            if (!cursor.number(value)) {
                return Result::Unsupported; // true, false, null, objects, arrays
            }
            if (keyIs(Constants::time_spent)) {
                entry.timeSpent = wholeInt(value);
            } else if (keyIs(Constants::description)) {
                hasDescription = false;
            } else if (keyIs(Constants::start_time)) {
                entry.startText.clear();
            }
        }
        cursor.skipSpace();
        if (cursor.take('}')) {
            break;
        }
        if (!cursor.take(',')) {
            return Result::Unsupported;
        }
    }
    cursor.skipSpace();
    if (!cursor.atEnd()) {
        return Result::Unsupported;
    }
    return hasDescription ? Result::Record : Result::NotARecord;
}

} // namespace History
