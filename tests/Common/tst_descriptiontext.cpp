#include <QTest>

#include "Common/descriptiontext.h"
#include "Common/limits.h"

using Common::DescriptionText;

class TestDescriptionText : public QObject {
    Q_OBJECT

private slots:
    void check_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("length"); // grapheme clusters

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
        QTest::newRow("one character of 3000 marks")
            << QStringLiteral("a") + QString(3000, QChar(0x0301)) << false << 1;
        QTest::newRow("newline") << "two\nlines" << false << 9;
        QTest::newRow("carriage return") << "a\rb" << false << 3;
        QTest::newRow("tab") << "a\tb" << false << 3;
        QTest::newRow("terminal title sequence") << "x\x1b]0;title\x07" << false << 11;
        QTest::newRow("colour sequence") << "\x1b[31mred" << false << 8;
        QTest::newRow("DEL") << "a\x7f" << false << 2;
        QTest::newRow("C1 next line") << QStringLiteral("a") + QChar(0x85) + "b" << false << 3;
        QTest::newRow("C1 control sequence introducer") << QStringLiteral("a") + QChar(0x9b) + "31m" << false << 5;
        QTest::newRow("right-to-left override") << QStringLiteral("abc") + QChar(0x202e) + "gpj.exe" << false << 11;
        QTest::newRow("left-to-right embedding") << QChar(0x202a) + QStringLiteral("a") << false << 2;
        QTest::newRow("first isolate") << QChar(0x2068) + QStringLiteral("a") + QChar(0x2069) << false << 3;
        QTest::newRow("line separator") << QStringLiteral("a") + QChar(0x2028) + "b" << false << 3;
        QTest::newRow("no-break space and accents pass") << QString::fromUtf8("Caf\xC3\xA9\xC2\xA0noir") << true << 9;
        QTest::newRow("right-to-left script passes")
            << QString::fromUtf8("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D") << true << 4;
        QTest::newRow("lone surrogate") << QStringLiteral("a") + QChar(0xd800) << false << 2;
    }

    void check() {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QString reason = DescriptionText::check(text);
        QVERIFY2(reason.isEmpty() == accepted, qPrintable(reason));
        QTEST(DescriptionText::length(text), "length");

        // The fields of the pages take exactly what the function takes.
        Common::Limits limits;
        QString input = text;
        int position = 0;
        const QValidator::State state = limits.getDescriptionValidator()->validate(input, position);
        QCOMPARE(state == QValidator::Acceptable, accepted);
        QCOMPARE(limits.descriptionError(text), reason);
    }

    // The wording the command line and the pages have always used for the length.
    void lengthReasonKeepsItsWording() {
        QCOMPARE(DescriptionText::check(QString(141, 'x')),
                 QStringLiteral("The description must not be longer than 140 characters."));
    }

    void forDisplay_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");

        const QString replacement(QChar::ReplacementCharacter);
        QTest::newRow("clean text stays") << "Write the report"
                                          << "Write the report";
        QTest::newRow("line breaks and tabs become spaces") << "a\nb\r\nc\td"
                                                            << "a b  c d";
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
        QCOMPARE(DescriptionText::check(shown.left(140)).isEmpty(), true);
    }

    // A megabyte from outside is logged as its length and a short prefix.
    void forLogIsShort() {
        const QString huge = QString(1 << 20, 'a') + "\n";
        const QString logged = DescriptionText::forLog(huge);
        QVERIFY2(logged.size() < 80, qPrintable(logged));
        QVERIFY(logged.contains(QString::number(huge.size())));
        QVERIFY(logged.contains(QStringLiteral("aaaa")));
        QCOMPARE(DescriptionText::forLog("Short"), QStringLiteral("Short"));
    }
};

QTEST_GUILESS_MAIN(TestDescriptionText)
#include "tst_descriptiontext.moc"
