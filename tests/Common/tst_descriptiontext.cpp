/*
 * Tests the description rules at each place a text passes through: the DescriptionText functions,
 * the validator and error text that Limits offers to input fields, and a trip through Qt's JSON
 * writer and reader. Qt Test runs each slot once per row of the table filled by its _data slot.
 * One row thus feeds several of these paths, and a rule changed in only one of them shows up as a
 * mismatch. The remaining slots pin the text of the length error and what is shown or logged for
 * stored or oversized text.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include "Common/descriptiontext.h"
#include "Common/limits.h"

using Common::DescriptionText;

namespace {

// A description written to a JSON file and read back.
QString jsonRoundTrip(const QString& description) {
    // Both halves of the trip are Qt's own, so a text that Qt alters while writing or reading
    // comes back different, and the caller sees it by comparing the result with its argument.
    const QByteArray file = QJsonDocument(QJsonObject{{"description", description}}).toJson();
    return QJsonDocument::fromJson(file).object().value("description").toString();
}

} // namespace

class TestDescriptionText : public QObject {
    Q_OBJECT

private slots:
    void check_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("length"); // grapheme clusters

        // The samples hold more UTF-16 units than visible characters: tomato takes 2 units, family
        // 5 (2 + 1 + 2), flag 4 and eAcute 2. 140 families are therefore 700 units and still have
        // to pass, which fails if the limit is ever counted with QString::size().
        const QString tomato = QString::fromUtf8("\xF0\x9F\x8D\x85");               // U+1F345
        const QString family = QString::fromUtf8("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0" // woman ZWJ girl
                                                 "\x9F\x91\xA7");
        const QString flag = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA"); // regional D E
        const QString eAcute = QStringLiteral("e") + QChar(0x0301);

        QTest::newRow("empty") << QString() << true << 0;
        QTest::newRow("plain") << "Write the report" << true << 16;
        QTest::newRow("140 letters") << QString(140, 'x') << true << 140;
        QTest::newRow("141 letters") << QString(141, 'x') << false << 141;
        QTest::newRow("140 emoji") << tomato.repeated(140) << true << 140;
        QTest::newRow("141 emoji") << tomato.repeated(141) << false << 141;
        QTest::newRow("140 joined emoji") << family.repeated(140) << true << 140;
        QTest::newRow("140 flags") << flag.repeated(140) << true << 140;
        QTest::newRow("140 combining sequences") << eAcute.repeated(140) << true << 140;
        QTest::newRow("141 combining sequences") << eAcute.repeated(141) << false << 141;
        // The length is 1 here and the text is still refused, so the cluster count can't be the
        // only bound on size. Without a second bound, 3001 units would pass as one character.
        QTest::newRow("one character of 3000 marks")
            << QStringLiteral("a") + QString(3000, QChar(0x0301)) << false << 1;
        // Refused texts get an exact length too: the line break counts as one, so this is 3 + 1 +
        // 5 = 9.
        QTest::newRow("newline") << "two\nlines" << false << 9;
        QTest::newRow("carriage return") << "a\rb" << false << 3;
        QTest::newRow("tab") << "a\tb" << false << 3;
        QTest::newRow("terminal title sequence") << "x\x1b]0;title\x07" << false << 11;
        QTest::newRow("colour sequence") << "\x1b[31mred" << false << 8;
        QTest::newRow("DEL") << "a\x7f" << false << 2;
        // The character is added as a QChar because a lone byte 0x85 in a narrow literal would be
        // decoded as UTF-8, where it is invalid, and the row would test something else.
        QTest::newRow("C1 next line") << QStringLiteral("a") + QChar(0x85) + "b" << false << 3;
        QTest::newRow("C1 control sequence introducer") << QStringLiteral("a") + QChar(0x9b) + "31m" << false << 5;
        QTest::newRow("right-to-left override") << QStringLiteral("abc") + QChar(0x202e) + "gpj.exe" << false << 11;
        QTest::newRow("left-to-right embedding") << QChar(0x202a) + QStringLiteral("a") << false << 2;
        QTest::newRow("first isolate") << QChar(0x2068) + QStringLiteral("a") + QChar(0x2069) << false << 3;
        QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + "b" << false << 3;
        QTest::newRow("no-break space and accents pass") << QString::fromUtf8("Caf\xC3\xA9\xC2\xA0noir") << true << 9;
        QTest::newRow("right-to-left script passes")
            << QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") << true << 4;
        // A high surrogate without its partner stands for no character, yet it counts towards the
        // length, giving 2.
        QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xd800) << false << 2;
        const QChar mark(QChar::ByteOrderMark);
        // The check accepts the mark and counts it, 1 + 4 = 5, although tidy later drops it from
        // the stored text.
        QTest::newRow("leading byte order mark") << mark + QStringLiteral("Plan") << true << 5;
        QTest::newRow("byte order mark inside") << QStringLiteral("Plan") + mark + "B" << true << 6;
    }

    void check() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QString reason = DescriptionText::check(text);
        // An empty reason means accepted. For an unexpected refusal the reason is printed with the
        // failure.
        QVERIFY2(reason.isEmpty() == accepted, qPrintable(reason));
        QTEST(DescriptionText::length(text), "length");

        // The fields of the pages take exactly what the function takes.
        Common::Limits limits;
        // validate takes its text by reference and may change it, so it works on a copy and text
        // stays as the row gave it.
        QString input = text;
        int position = 0;
        const QValidator::State state = limits.getDescriptionValidator()->validate(input, position);
        QCOMPARE(state == QValidator::Acceptable, accepted);
        QCOMPARE(limits.descriptionError(text), reason);

        // What is stored of an accepted description reads back the same from the files.
        if (accepted) {
            const QString stored = DescriptionText::tidy(text);
            QCOMPARE(jsonRoundTrip(stored), stored);
            // The field may already have changed the input, for example by dropping a leading
            // mark. Tidying what it left must still give the same stored text as tidying the
            // original.
            QCOMPARE(DescriptionText::tidy(input), stored);
        }
    }

    void tidy_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("field"); // what a description field keeps of it

        const QChar mark(QChar::ByteOrderMark);
        QTest::newRow("plain") << "Write the report"
                               << "Write the report"
                               << "Write the report";
        // Only the stored form is trimmed and has its runs of spaces collapsed. The field keeps
        // them, since trimming during typing would swallow the space before the next word.
        QTest::newRow("spaces") << "  Write   the report "
                                << "Write the report"
                                << "  Write   the report ";
        QTest::newRow("leading byte order mark") << mark + QStringLiteral("Plan") << "Plan"
                                                 << "Plan";
        QTest::newRow("two leading byte order marks") << QString(2, mark) + "Plan"
                                                      << "Plan"
                                                      << "Plan";
        // This row and the next need opposite orders in tidy: here the spaces must go before the
        // mark leads, there the mark must go before the space leads. One trim and one drop in a
        // fixed order would leave a mark or a space in front in one of them. The field removes a
        // mark only at the very start, so it keeps this one.
        QTest::newRow("byte order mark after spaces") << QStringLiteral("  ") + mark + "Plan"
                                                      << "Plan" << QStringLiteral("  ") + mark + "Plan";
        QTest::newRow("space after the byte order mark") << mark + QStringLiteral(" Plan") << "Plan"
                                                         << " Plan";
        QTest::newRow("byte order mark inside stays")
            << QStringLiteral("Plan") + mark + "B" << QStringLiteral("Plan") + mark + "B"
            << QStringLiteral("Plan") + mark + "B";
        QTest::newRow("only a byte order mark") << QString(mark) << ""
                                                << "";
    }

    // Every way in stores the same text: D-Bus drops a leading U+FEFF, Qt's JSON reader drops one
    // on reload, so none is stored, and the fields drop it as it is typed or pasted.
    void tidy() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(DescriptionText::tidy(text), stored);
        QCOMPARE(jsonRoundTrip(stored), stored);
        // Decoding from UTF-8 drops one leading mark, so for the row with two marks tidy receives
        // one mark here and two above, and must return \"Plan\" both times.
        QCOMPARE(DescriptionText::tidy(QString::fromUtf8(text.toUtf8())), stored);

        Common::Limits limits;
        QString input = text;
        int position = input.size();
        QCOMPARE(limits.getDescriptionValidator()->validate(input, position), QValidator::Acceptable);
        QTEST(input, "field");
        // The cursor starts at the end and must follow when characters are dropped: with a mark
        // before \"Plan\" it moves from 5 to 4. Left at 5 it would lie beyond the text.
        QCOMPARE(position, input.size());
    }

    // The wording the command line and the pages have always used for the length.
    void lengthReasonKeepsItsWording() {
        // 141 is the smallest count that is refused, and the whole sentence is compared, so any
        // rewording fails here.
        QCOMPARE(DescriptionText::check(QString(141, 'x')),
                 QStringLiteral("The description must not be longer than 140 characters."));
    }

    void forDisplay_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");

        const QString replacement(QChar::ReplacementCharacter);
        QTest::newRow("clean text stays") << "Write the report"
                                          << "Write the report";
        // Each character is replaced by itself, so the pair \\r\\n gives two spaces and the text
        // keeps its length.
        QTest::newRow("line breaks and tabs become spaces") << "a\nb\r\nc\td"
                                                            << "a b  c d";
        // Only the two control characters turn into U+FFFD. The printable rest of the sequence
        // stays readable, but without the escape a terminal no longer acts on it.
        QTest::newRow("escape sequences lose their escape") << "x\x1b]0;title\x07y"
                                                            << "x" + replacement + "]0;title" + replacement + "y";
        QTest::newRow("C1 next line is a break") << QStringLiteral("a") + QChar(0x85) + "b"
                                                 << "a b";
        QTest::newRow("bidi override") << QStringLiteral("abc") + QChar(0x202e) + "d"
                                       << "abc" + replacement + "d";
        QTest::newRow("emoji stays") << QString::fromUtf8("\xF0\x9F\x8D\x85") << QString::fromUtf8("\xF0\x9F\x8D\x85");
    }

    void forDisplay() {
        QFETCH(QString, stored);
        const QString shown = DescriptionText::forDisplay(stored);
        QTEST(shown, "shown");
        // What is shown must itself pass the check. 140 UTF-16 units can't hold more than 140
        // clusters, so the cut keeps a longer row from failing on length instead of on its
        // characters.
        QCOMPARE(DescriptionText::check(shown.left(140)).isEmpty(), true);
    }

    // A megabyte from outside is logged as its length and a short prefix.
    void forLogIsShort() {
        const QString huge = QString(1 << 20, 'a') + "\n";
        const QString logged = DescriptionText::forLog(huge);
        QVERIFY2(logged.size() < 80, qPrintable(logged));
        // The size to be found in the log is 1048577: 1 << 20 letters plus the line break.
        QVERIFY(logged.contains(QString::number(huge.size())));
        QVERIFY(logged.contains(QStringLiteral("aaaa")));
        QCOMPARE(DescriptionText::forLog("Short"), QStringLiteral("Short"));
    }
};

QTEST_GUILESS_MAIN(TestDescriptionText)
#include "tst_descriptiontext.moc"
