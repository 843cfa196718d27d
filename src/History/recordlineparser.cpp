#include "History/recordlineparser.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <limits>

#include "Common/constants.h"

namespace History {

namespace {

// Integers up to this many digits are exact in a double and within every range the full parser
// checks, so it cannot read them differently.
constexpr int MAX_FAST_DIGITS = 15;

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

class Cursor {
public:
    explicit Cursor(const QByteArray& text) : m_data(text.constData()), m_end(text.constData() + text.size()) {}

    // The JSON white space, which is also all the full parser skips.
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

    // A JSON string after its opening quote has been taken. False for whatever is left to the full
    // parser: raw control characters, bytes that are not well-formed UTF-8, U+FEFF, escapes other
    // than JSON's own.
    bool string(QString& out) {
        out.clear();
        const char* run = m_data;
        while (m_data < m_end) {
            const auto c = static_cast<unsigned char>(*m_data);
            if (c == '"') {
                appendUtf8(out, run);
                ++m_data;
                return true;
            }
            if (c < 0x20) {
                return false;
            }
            if (c >= 0x80) {
                const int length = utf8Length();
                if (length == 0) {
                    return false;
                }
                m_data += length;
                continue;
            }
            if (c != '\\') {
                ++m_data;
                continue;
            }
            appendUtf8(out, run);
            if (!escape(out)) {
                return false;
            }
            run = m_data;
        }
        return false;
    }

    // A key without escapes, as raw bytes.
    bool plainKey(const char*& begin, int& length) {
        begin = m_data;
        while (m_data < m_end && *m_data != '"') {
            const auto c = static_cast<unsigned char>(*m_data);
            if (c == '\\' || c < 0x20) {
                return false;
            }
            const int units = c < 0x80 ? 1 : utf8Length();
            if (units == 0) {
                return false;
            }
            m_data += units;
        }
        if (m_data >= m_end) {
            return false;
        }
        length = static_cast<int>(m_data - begin);
        ++m_data;
        return true;
    }

    // A JSON integer of at most MAX_FAST_DIGITS digits. Fractions, exponents and longer numbers are
    // left to the full parser, as is anything that is no JSON number ("+5", "01").
    bool integer(qint64& out) {
        const bool negative = take('-');
        const char* digits = m_data;
        qint64 value = 0;
        if (take('0')) {
            // A leading zero stands alone.
        } else {
            while (m_data < m_end && *m_data >= '0' && *m_data <= '9') {
                value = value * 10 + (*m_data - '0');
                ++m_data;
                if (m_data - digits > MAX_FAST_DIGITS) {
                    return false;
                }
            }
        }
        if (m_data == digits) {
            return false;
        }
        const char next = peek();
        if (next == '.' || next == 'e' || next == 'E' || (next >= '0' && next <= '9')) {
            return false;
        }
        out = negative ? -value : value;
        return true;
    }

private:
    void appendUtf8(QString& out, const char* run) const {
        if (m_data > run) {
            out += QString::fromUtf8(run, static_cast<int>(m_data - run));
        }
    }

    // After a backslash: the escaped character.
    bool escape(QString& out) {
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
            return true;
        case 'b':
            out += QLatin1Char('\b');
            return true;
        case 'f':
            out += QLatin1Char('\f');
            return true;
        case 'n':
            out += QLatin1Char('\n');
            return true;
        case 'r':
            out += QLatin1Char('\r');
            return true;
        case 't':
            out += QLatin1Char('\t');
            return true;
        case 'u': {
            if (m_end - m_data < 4) {
                return false;
            }
            ushort unit = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexValue(m_data[i]);
                if (digit < 0) {
                    return false;
                }
                unit = static_cast<ushort>(unit * 16 + digit);
            }
            // One UTF-16 unit, a lone surrogate too: the full parser keeps those as they are.
            out += QChar(unit);
            m_data += 4;
            return true;
        }
        default:
            return false;
        }
    }

    // The length of the well-formed UTF-8 sequence at the cursor (no overlong forms, surrogates or
    // code points beyond U+10FFFF), or 0 for one the fast path does not read.
    int utf8Length() const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(m_data);
        const unsigned char lead = bytes[0];
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            return 0;
        }
        if (m_end - m_data < length || bytes[1] < low || bytes[1] > high) {
            return 0;
        }
        for (int i = 2; i < length; ++i) {
            if ((bytes[i] & 0xC0) != 0x80) {
                return 0;
            }
        }
        // U+FEFF: the full parser drops it at the start of some strings and keys and keeps it
        // elsewhere, so it gets the whole line.
        if (lead == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            return 0;
        }
        return length;
    }

    const char* m_data;
    const char* m_end;
};

// As QJsonValue::toInt(0): within range, 0 otherwise.
int wholeInt(qint64 value) {
    return value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max() ? 0
                                                                                              : static_cast<int>(value);
}

} // namespace

bool RecordLineParser::read(const QByteArray& line, HistoryEntry& entry) {
    const Result result = parseFast(line, entry);
    if (result == Result::Unsupported) {
        return parseFull(line, entry);
    }
    return result == Result::Record;
}

bool RecordLineParser::parseFull(const QByteArray& line, HistoryEntry& entry) {
    entry = HistoryEntry();
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    return error.error == QJsonParseError::NoError && document.isObject() &&
           HistoryEntry::fromJson(document.object(), entry);
}

RecordLineParser::Result RecordLineParser::parseFast(const QByteArray& line, HistoryEntry& entry) {
    Cursor cursor(line);
    cursor.skipSpace();
    if (!cursor.take('{')) {
        return Result::Unsupported;
    }
    entry = HistoryEntry();
    bool hasDescription = false;
    // A key given twice is left to the full parser, whose rule for it is its own.
    enum Seen { Description = 1, StartTime = 2, TimeSpent = 4, Id = 8, Kind = 16 };
    QString kind;
    int seen = 0;
    const char* keyBegin = nullptr;
    int keyLength = 0;
    const auto keyIs = [&keyBegin, &keyLength](const char* name) {
        return qstrlen(name) == static_cast<uint>(keyLength) && qstrncmp(keyBegin, name, keyLength) == 0;
    };
    QString text;
    cursor.skipSpace();
    if (cursor.take('}')) {
        cursor.skipSpace();
        return cursor.atEnd() ? Result::NotARecord : Result::Unsupported;
    }
    for (;;) {
        cursor.skipSpace();
        if (!cursor.take('"') || !cursor.plainKey(keyBegin, keyLength)) {
            return Result::Unsupported;
        }
        int key = 0;
        if (keyIs(Constants::description)) {
            key = Description;
        } else if (keyIs(Constants::start_time)) {
            key = StartTime;
        } else if (keyIs(Constants::time_spent)) {
            key = TimeSpent;
        } else if (keyIs(Records::RecordId::KEY)) {
            key = Id;
        } else if (keyIs(Records::RecordKindKey::KEY)) {
            key = Kind;
        }
        if ((seen & key) != 0) {
            return Result::Unsupported;
        }
        seen |= key;
        cursor.skipSpace();
        if (!cursor.take(':')) {
            return Result::Unsupported;
        }
        cursor.skipSpace();
        if (cursor.take('"')) {
            if (!cursor.string(text)) {
                return Result::Unsupported;
            }
            if (key == Description) {
                entry.description = text;
                hasDescription = true;
            } else if (key == StartTime) {
                entry.startText = text;
            } else if (key == Id) {
                entry.id = text;
            } else if (key == Kind) {
                kind = text;
            }
            // A text "time_spent" reads as 0, which the entry already holds.
        } else {
            qint64 value = 0;
            if (!cursor.integer(value)) {
                return Result::Unsupported; // true, false, null, objects, arrays, other numbers
            }
            if (key == TimeSpent) {
                entry.timeSpent = wholeInt(value);
            }
            // A number "description" makes no record; a number "start_time" reads as no text.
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
    if (!hasDescription) {
        return Result::NotARecord;
    }
    entry.markedDone = Records::RecordKindKey::isMarkedDone(kind, !entry.id.isEmpty(), entry.timeSpent);
    return Result::Record;
}

} // namespace History
