#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include <string>
#include <vector>

#include "Debug/posixcrashhandler.h"
#include "Debug/serenex.h"
#include "temporarydataroot.h"

// Not static and not in an anonymous namespace: exported, so the stack lines can name them.
std::vector<std::string> serenexTestLines;

__attribute__((noinline)) int serenexTestRecurse(int depth) {
    if (depth <= 0) {
        Debug::Serenex::getInstance().backtrace();
        return 0;
    }
    volatile int self = depth;
    const int result = serenexTestRecurse(depth - 1);
    // A volatile read after the call keeps the recursion from becoming a loop.
    return result + self;
}

class TestSerenex : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void backtraceFileNamedAtFirstInit();
    void backtraceLines_data();
    void backtraceLines();

private:
    TestSupport::TemporaryDataRoot m_dataRoot;
    QDateTime m_initTime;
};

void TestSerenex::initTestCase() {
    QVERIFY(m_dataRoot.isValid());
    m_initTime = QDateTime::currentDateTime();
    Debug::Serenex::getInstance().init("Kestrova", m_dataRoot.dataHome().toStdString() + "///");
    Debug::Serenex::getInstance().setBacktraceCallback(
        [](char const* line) { serenexTestLines.emplace_back(line != nullptr ? line : ""); });
}

void TestSerenex::backtraceFileNamedAtFirstInit() {
    const QString path = QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath());
    const QRegularExpression pattern(
        QStringLiteral("^%1/Kestrova_(\\d{8}_\\d{6})\\.bktr$").arg(QRegularExpression::escape(m_dataRoot.dataHome())));
    const QRegularExpressionMatch match = pattern.match(path);
    QVERIFY2(match.hasMatch(), qPrintable(path));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd_hhmmss"));
    QVERIFY(qAbs(stamp.secsTo(m_initTime)) <= 2);

    // Only the first init counts.
    Debug::Serenex::getInstance().init("Other", "/elsewhere");
    QCOMPARE(QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath()), path);
}

void TestSerenex::backtraceLines_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("truncated");

    QTest::newRow("shallow stack") << 5 << false;
    QTest::newRow("deeper than 128 frames") << 200 << true;
}

void TestSerenex::backtraceLines() {
    QFETCH(int, depth);
    QFETCH(bool, truncated);

    const QString backtraceFile =
        QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath());
    QFile::remove(backtraceFile);
    serenexTestLines.clear();

    serenexTestRecurse(depth);

    QVERIFY(!serenexTestLines.empty());
    QCOMPARE(serenexTestLines.back() == "[truncated]\n", truncated);

    const QRegularExpression frameLine(QStringLiteral("^(\\d+) +(0x[0-9a-f]+) (.+)\n$"));
    const QRegularExpression ownFrame(QStringLiteral("^serenexTestRecurse\\(int\\) \\+ \\d+$"));
    int frames = 0;
    int ownFrames = 0;
    int previousIndex = 0;
    for (const std::string& text : serenexTestLines) {
        const QString line = QString::fromStdString(text);
        if (line == QLatin1String("[truncated]\n")) {
            continue;
        }
        const QRegularExpressionMatch match = frameLine.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // Index left-aligned in three columns, address right-aligned in 18.
        QCOMPARE(line.indexOf(QLatin1String("0x")) + match.captured(2).size(),
                 qMax(3, match.captured(1).size()) + 1 + 18);
        QVERIFY(match.captured(1).toInt() > previousIndex);
        previousIndex = match.captured(1).toInt();
        frames++;
        if (ownFrame.match(match.captured(3)).hasMatch()) {
            ownFrames++;
        }
    }
    QVERIFY(previousIndex < 128);
    if (truncated) {
        QVERIFY(frames >= 120);
        QVERIFY(ownFrames >= 100);
    } else {
        QCOMPARE(ownFrames, depth + 1);
    }

    // The raw frame list also went to the backtrace file, one line per frame.
    const QByteArray raw = TestSupport::readFile(backtraceFile);
    QVERIFY(raw.count('\n') >= frames);
    QVERIFY(raw.contains("serenexTestRecurse"));
}

QTEST_GUILESS_MAIN(TestSerenex)
#include "tst_serenex.moc"
