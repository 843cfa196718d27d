/*
 * Tests the stack trace code within one process, without a crash. Its texts are compared with
 * those of backtrace_symbols() and __cxa_demangle(), and a counting allocator shows that the walk
 * makes no allocation. A recursion of known depth ends in Serenex::backtrace(), which hands its
 * lines to a callback and writes the raw frames to the backtrace file. Serenex is one instance for
 * the whole process, so initTestCase() has to come first, and the tests share its file path and
 * callback. Tests that read the file remove it beforehand, and the one that swaps the callback
 * puts the collecting one back.
 */
#include <QDateTime>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <string>
#include <vector>

#include "Debug/posixcrashhandler.h"
#include "Debug/serenex.h"
#include "Debug/terminationlatch.h"
#include "temporarydataroot.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces a sanitizer with these macros, Clang through __has_feature. That question needs an
// #if of its own, because a preprocessor without __has_feature could not parse it as part of this
// condition.
#define SERENEX_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SERENEX_SANITIZED 1
#endif
#endif

#ifndef SERENEX_SANITIZED
// The allocator as this test sees it: every malloc, calloc and realloc of a thread that counts is
// counted, so that a test can show that the crash path makes none. (A sanitizer brings its own
// allocator, which these would clash with.)
extern "C" {
// These are glibc's own entry points. The replacements below must pass on to them, as a call to
// malloc from within malloc would never end. free needs no replacement, since the memory still
// comes from glibc's heap.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
}
namespace {
// Both are kept per thread, so allocations made by other threads do not disturb a count. Constant
// initial values need no set-up code, which matters because malloc is already called before
// main().
__thread bool t_counting = false;
__thread int t_allocations = 0;
} // namespace
// A definition in the executable takes precedence over the C library's, so calls from shared
// libraries are counted as well.
extern "C" void* malloc(size_t size) {
    t_allocations += t_counting ? 1 : 0;
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) {
    t_allocations += t_counting ? 1 : 0;
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* pointer, size_t size) {
    t_allocations += t_counting ? 1 : 0;
    return __libc_realloc(pointer, size);
}
#endif

// Not static and not in an anonymous namespace: exported, so the stack lines can name them.
std::vector<std::string> serenexTestLines;
// Lines kept without the heap.
char serenexQuietLines[65536];
// Length of the text without its terminating zero. Setting it to 0 is enough to start over,
// because the next line is then written at the beginning.
size_t serenexQuietLength = 0;

// Not exported: the stack lines can only name its file.
static __attribute__((noinline)) void* serenexHiddenFrame() {
    return __builtin_return_address(0);
}

// Puts depth + 1 frames of its own on the stack: serenexTestRecurse(3) runs with 3, 2, 1 and 0,
// and the call with 0 takes the backtrace. Without noinline, several calls could share one frame
// and the counts in the tests would be wrong.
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
    void terminationSignalsAreNoCrash();
    void describedAsBacktraceSymbolsDoes();
    void demangledAsCxaDemangleDoes();
    void demangledTextCutShort();
    void frameLinesAsBefore();
    void backtraceAllocatesNothing();

private:
    // Must last as long as the tests run, because the backtrace file lies in it.
    TestSupport::TemporaryDataRoot m_dataRoot;
    QDateTime m_initTime;
};

void TestSerenex::initTestCase() {
    QVERIFY(m_dataRoot.isValid());
    m_initTime = QDateTime::currentDateTime();
    // The path test expects a single slash before the file name, so init() has to cope with the
    // three given here.
    Debug::Serenex::getInstance().init("Kestrova", m_dataRoot.dataHome().toStdString() + "///");
    // A null line is stored as an empty one, since a std::string must not be made from a null
    // pointer.
    Debug::Serenex::getInstance().setBacktraceCallback(
        [](char const* line) { serenexTestLines.emplace_back(line != nullptr ? line : ""); });
}

void TestSerenex::backtraceFileNamedAtFirstInit() {
    const QString path = QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath());
    // The directory is escaped because a path may contain characters that have a meaning in a
    // pattern.
    const QRegularExpression pattern(
        QStringLiteral("^%1/Kestrova_(\\d{8}_\\d{6})\\.bktr$").arg(QRegularExpression::escape(m_dataRoot.dataHome())));
    const QRegularExpressionMatch match = pattern.match(path);
    QVERIFY2(match.hasMatch(), qPrintable(path));
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd_hhmmss"));
    // The stamp has whole seconds and is taken a little after m_initTime, so a difference of up to
    // two seconds is accepted.
    QVERIFY(qAbs(stamp.secsTo(m_initTime)) <= 2);

    // Only the first init counts.
    Debug::Serenex::getInstance().init("Other", "/elsewhere");
    QCOMPARE(QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath()), path);
}

void TestSerenex::backtraceLines_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("truncated");

    // Depth 5 gives six frames of the recursion, which fit with those of the test framework; depth
    // 200 gives 201, more than the 128 that are walked.
    QTest::newRow("shallow stack") << 5 << false;
    QTest::newRow("deeper than 128 frames") << 200 << true;
}

void TestSerenex::backtraceLines() {
    QFETCH(int, depth);
    QFETCH(bool, truncated);

    const QString backtraceFile =
        QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath());
    // Without this, frames written by an earlier test could satisfy the checks of the file at the
    // end.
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
        // The marker has neither index nor address, so the layout checks do not apply to it.
        if (line == QLatin1String("[truncated]\n")) {
            continue;
        }
        const QRegularExpressionMatch match = frameLine.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        // Index left-aligned in three columns, address right-aligned in 18.
        QCOMPARE(line.indexOf(QLatin1String("0x")) + match.captured(2).size(),
                 qMax(3, match.captured(1).size()) + 1 + 18);
        // Indices have to rise, starting at 1 or higher, but gaps are accepted, so a frame may go
        // without a line.
        QVERIFY(match.captured(1).toInt() > previousIndex);
        previousIndex = match.captured(1).toInt();
        frames++;
        if (ownFrame.match(match.captured(3)).hasMatch()) {
            ownFrames++;
        }
    }
    QVERIFY(previousIndex < 128);
    if (truncated) {
        // Only lower bounds are given: the cut falls somewhere inside the recursion, and frames of
        // the walk itself may take some of the places.
        QVERIFY(frames >= 120);
        QVERIFY(ownFrames >= 100);
    } else {
        QCOMPARE(ownFrames, depth + 1);
    }

    // The raw frame list also went to the backtrace file, one line per frame.
    const QByteArray raw = TestSupport::readFile(backtraceFile);
    // The raw list may be longer than the numbered one, hence "at least".
    QVERIFY(raw.count('\n') >= frames);
    QVERIFY(raw.contains("serenexTestRecurse"));
}

// Installing the crash handler installs the termination latch with it: from then on SIGTERM, SIGINT
// and SIGHUP are an orderly end, never the crash path, and SIGALRM is the shutdown alarm's.
void TestSerenex::terminationSignalsAreNoCrash() {
    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGPIPE}) {
        struct sigaction action {};
        // With a null new action, sigaction() only reads the present one and changes nothing.
        sigaction(signal, nullptr, &action);
        QVERIFY2(action.sa_sigaction == &Debug::posixSignalHandler, qPrintable(QString::number(signal)));
    }
    for (int signal : Debug::TerminationLatch::SIGNALS) {
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        // Without SA_SIGINFO, sa_handler is the member in use, which makes the next comparison
        // meaningful.
        QVERIFY((action.sa_flags & SA_SIGINFO) == 0);
        QVERIFY(action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN);
    }
    struct sigaction alarmAction {};
    sigaction(SIGALRM, nullptr, &alarmAction);
    QVERIFY(alarmAction.sa_sigaction == &Debug::posixAlarmHandler);

    // A SIGTERM is recorded, not reported: the process goes on.
    QCOMPARE(::raise(SIGTERM), 0);
    // raise() returns only after the handler has run in this thread, so the record can be read at
    // once.
    QCOMPARE(Debug::TerminationLatch::recordedSignal(), int(SIGTERM));
    QVERIFY(!Debug::crashInProgress());
    // alarm(0) cancels the pending alarm and returns the seconds it had left. This shows that the
    // signal had started one, and also keeps it from going off during a later test.
    QVERIFY(alarm(0) > 0);
    Debug::TerminationLatch::release();
    Debug::TerminationLatch::install();
}

// The text of a frame without a C++ name is what backtrace_symbols() gives, made without the heap.
void TestSerenex::describedAsBacktraceSymbolsDoes() {
    std::vector<void*> addresses(64);
    // Real return addresses come first, cut to the number that backtrace() filled in. The ones
    // added after them are special cases: the exact start of a function, 3 bytes into one, 3 bytes
    // before one, and two values that lie in no loaded object.
    addresses.resize(static_cast<size_t>(::backtrace(addresses.data(), static_cast<int>(addresses.size()))));
    addresses.push_back(reinterpret_cast<void*>(&malloc));
    addresses.push_back(reinterpret_cast<char*>(&strlen) + 3);
    addresses.push_back(reinterpret_cast<char*>(dlsym(RTLD_DEFAULT, "malloc")) - 3);
    addresses.push_back(serenexHiddenFrame());
    addresses.push_back(reinterpret_cast<void*>(&serenexTestRecurse));
    addresses.push_back(reinterpret_cast<void*>(0x1234));
    addresses.push_back(nullptr);

    // The pointers and the texts share one allocated block, so a single free() releases them all.
    char** expected = backtrace_symbols(addresses.data(), static_cast<int>(addresses.size()));
    QVERIFY(expected != nullptr);
    for (size_t i = 0; i < addresses.size(); ++i) {
        char text[4096];
        const size_t length = Debug::PosixCrashHandler::describeAddress(addresses[i], text, sizeof text);
        QCOMPARE(length, strlen(text));
        QCOMPARE(QByteArray(text), QByteArray(expected[i]));
    }
    free(expected);

    // Cut short, still terminated.
    char small[8];
    // The full text "[0x1234]" has eight characters. Eight bytes hold seven of them and the
    // terminating zero, so the closing bracket is lost and 7 is returned.
    QCOMPARE(Debug::PosixCrashHandler::describeAddress(reinterpret_cast<void*>(0x1234), small, sizeof small),
             size_t(7));
    QCOMPARE(QByteArray(small), QByteArray("[0x1234"));
}

void TestSerenex::demangledAsCxaDemangleDoes() {
    char probe[64];
    // A trial with a short valid name tells whether the demangler is available at all: a length of
    // 0 means that it gave no text.
    if (Debug::PosixCrashHandler::demangle("_Z1fv", probe, sizeof probe) == 0) {
        QSKIP("this build has no demangler that works without the heap");
    }
    // The list mixes functions, templates, lambdas, plain C names and broken manglings. Which of
    // them must fail is not noted here, because the status of __cxa_demangle() decides it for each
    // name.
    const char* names[] = {
        "_ZN5Debug18posixSignalHandlerEiP9siginfo_tPv",
        "_ZNK14QMessageLogger5fatalEPKcz",
        "_Z13probeRecursePVc",
        "_Z18serenexTestRecursei",
        "_ZN9QtPrivate15QFunctorSlotObjectIZN7Program14connectDesktopEvEUlvE_Li0ENS_4ListIJEEEvE4implEiPNS_"
        "15QSlotObjectBaseEP7QObjectPPvPb",
        "_ZNSt6vectorINSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEESaIS5_EE17_M_realloc_insertIJPKcEEEvN9__gnu_"
        "cxx17__normal_iteratorIPS5_S7_EEDpOT_",
        "_ZZ4mainENKUlvE_clEv",
        "_GLOBAL__sub_I_main",
        "_ZN12_GLOBAL__N_14TextC2EPcm",
        "_start",
        "_init",
        "_fini",
        "_ZN",
        "_Zjunk",
        "main",
    };
    for (const char* name : names) {
        int status = -1;
        char* reference = abi::__cxa_demangle(name, nullptr, nullptr, &status);
        char text[4096];
        const size_t length = Debug::PosixCrashHandler::demangle(name, text, sizeof text);
        if (status == 0) {
            QCOMPARE(QByteArray(text), QByteArray(reference));
            QCOMPARE(length, strlen(reference));
        } else {
            // For a name that cannot be demangled, the result is an empty text and length 0, not a
            // copy of the name. The caller has to fall back to the mangled name itself.
            QVERIFY2(length == 0 && text[0] == '\0', name);
        }
        // After a failure the reference is null, which free() accepts.
        free(reference);
    }
}

void TestSerenex::demangledTextCutShort() {
    char probe[64];
    if (Debug::PosixCrashHandler::demangle("_Z1fv", probe, sizeof probe) == 0) {
        QSKIP("this build has no demangler that works without the heap");
    }
    char text[12];
    // Filled with a visible character, so that a missing terminating zero would show in the
    // comparison.
    memset(text, 'x', sizeof text);
    // Twelve bytes hold 11 characters and the zero: "Debug::" takes 7, which leaves 4 for "posi".
    QCOMPARE(Debug::PosixCrashHandler::demangle("_ZN5Debug18posixSignalHandlerEiP9siginfo_tPv", text, sizeof text),
             size_t(11));
    QCOMPARE(QByteArray(text), QByteArray("Debug::posi"));

    // A name too long to demangle on a signal stack stays as it is.
    std::string longName = "_Z";
    // The result is _Z3000, then 3000 times "a" and a "v": a well-formed name of a function
    // without parameters. With 8192 bytes for the output, only the length of the name can be the
    // reason for the 0.
    longName += std::to_string(3000) + std::string(3000, 'a') + "v";
    char big[8192];
    QCOMPARE(Debug::PosixCrashHandler::demangle(longName.c_str(), big, sizeof big), size_t(0));
}

// The log's stack lines read as they did when they were made with the heap (snprintf, __cxa_demangle,
// backtrace_symbols).
void TestSerenex::frameLinesAsBefore() {
    std::vector<void*> addresses(64);
    addresses.resize(static_cast<size_t>(::backtrace(addresses.data(), static_cast<int>(addresses.size()))));
    addresses.push_back(serenexHiddenFrame());
    addresses.push_back(reinterpret_cast<char*>(&strlen) + 3);
    char** symbols = backtrace_symbols(addresses.data(), static_cast<int>(addresses.size()));
    QVERIFY(symbols != nullptr);
    char probe[64];
    // Without the demangler the lines keep the mangled name, so the expected text must keep it
    // too.
    const bool canDemangle = Debug::PosixCrashHandler::demangle("_Z1fv", probe, sizeof probe) > 0;
    int lines = 0;
    for (size_t i = 0; i < addresses.size(); ++i) {
        // Lines are numbered from 1, and an address skipped below still uses up its number.
        const int index = static_cast<int>(i) + 1;
        Dl_info info{};
        char expected[4096];
        if (dladdr(addresses[i], &info) == 0) {
            continue;
        }
        // Only symbols that begin with an underscore get the form "name + offset". Others, such as
        // main, get the text of backtrace_symbols().
        if (info.dli_sname != nullptr && info.dli_sname[0] == '_') {
            const char* name = info.dli_sname;
            int status = -1;
            char* demangled = canDemangle ? abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status) : nullptr;
            if (status == 0 && demangled != nullptr) {
                name = demangled;
            }
            const ssize_t offset = static_cast<char*>(addresses[i]) - static_cast<char*>(info.dli_saddr);
            // The index is padded on the right to 3 columns. The address is right-aligned in 18,
            // room for "0x" and 16 digits. The offset from the start of the symbol is decimal,
            // while backtrace_symbols() writes it in hexadecimal.
            snprintf(expected, sizeof expected, "%-3d %*p %s + %zd\n", index, 18, addresses[i], name, offset);
            free(demangled);
        } else {
            snprintf(expected, sizeof expected, "%-3d %*p %s\n", index, 18, addresses[i], symbols[i]);
        }
        char line[4096];
        const size_t length = Debug::PosixCrashHandler::formatFrame(addresses[i], index, line, sizeof line);
        QCOMPARE(QByteArray(line), QByteArray(expected));
        QCOMPARE(length, strlen(expected));
        ++lines;
    }
    free(symbols);
    // Guards against a pass in which nearly all addresses were skipped and hardly anything was
    // compared.
    QVERIFY(lines > 3);

    // A line cut short keeps its line break.
    char short_[40];
    // Index, address and spaces take 23 of the 39 usable characters, too few being left for the
    // frame's text. The line break then sits at position 38, in place of a character of the text,
    // and the zero at 39.
    const size_t length = Debug::PosixCrashHandler::formatFrame(addresses[0], 1, short_, sizeof short_);
    QCOMPARE(length, sizeof short_ - 1);
    QCOMPARE(short_[length - 1], '\n');
    QCOMPARE(short_[length], '\0');
}

// Appends with strlen and memcpy alone, because the collecting callback allocates for its strings
// and would spoil the count. A line that does not fit is dropped whole, and the strict comparison
// leaves one byte for the terminating zero.
void serenexQuietLine(char const* line) {
    const size_t length = strlen(line);
    if (serenexQuietLength + length < sizeof serenexQuietLines) {
        memcpy(serenexQuietLines + serenexQuietLength, line, length);
        serenexQuietLength += length;
        serenexQuietLines[serenexQuietLength] = '\0';
    }
}

// The crash path's stack walk (unwinding, the backtrace file, the demangled lines) makes no allocation:
// a crash inside malloc, with the allocator's lock held, cannot make it wait.
void TestSerenex::backtraceAllocatesNothing() {
#ifdef SERENEX_SANITIZED
    QSKIP("a sanitizer's allocator cannot be counted here");
#else
    const QString backtraceFile =
        QString::fromStdString(Debug::PosixCrashHandler::getInstance().getBacktraceFilePath());
    QFile::remove(backtraceFile);
    Debug::Serenex::getInstance().setBacktraceCallback(&serenexQuietLine);
    serenexQuietLength = 0;

    // The counter counts.
    t_allocations = 0;
    t_counting = true;
    void* counted = malloc(16);
    t_counting = false;
    free(counted);
    // If malloc were not the counting one, the 0 expected below would prove nothing.
    QCOMPARE(t_allocations, 1);

    t_allocations = 0;
    t_counting = true;
    serenexTestRecurse(3);
    // Counting stops before the comparison, since the test framework may allocate on its own.
    t_counting = false;
    QCOMPARE(t_allocations, 0);

    Debug::Serenex::getInstance().setBacktraceCallback(
        [](char const* line) { serenexTestLines.emplace_back(line != nullptr ? line : ""); });
    const QString lines = QString::fromUtf8(serenexQuietLines);
    // Depth 3 means four calls, with 3, 2, 1 and 0. Finding all four shows that the lines were
    // really made while the count stayed at 0.
    QVERIFY2(lines.count(QStringLiteral("serenexTestRecurse(int) + ")) == 4, qPrintable(lines));
    QVERIFY(TestSupport::readFile(backtraceFile).contains("serenexTestRecurse"));
    // Asked from ordinary test code, with no allocator call in progress on this stack, the answer
    // has to be no.
    QVERIFY(!Debug::Serenex::getInstance().stackPassesAllocator());
#endif
}

QTEST_GUILESS_MAIN(TestSerenex)
#include "tst_serenex.moc"
