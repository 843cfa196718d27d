/*
 * Checks the rule that picks the software renderer from three inputs: whether the user has made a
 * choice, whether there is a GPU device, and the name of the OpenGL renderer. Each row is one
 * combination with the answer expected for it.
 */
#include <QtTest>

#include "Platform/scenegraphchoice.h"

using Platform::SceneGraphChoice;
using Backend = Platform::SceneGraphChoice::Backend;

class TestSceneGraphChoice : public QObject {
    Q_OBJECT

private slots:
    void decide_data() {
        QTest::addColumn<bool>("userChoice");
        QTest::addColumn<bool>("gpuDevice");
        QTest::addColumn<QString>("renderer");
        QTest::addColumn<bool>("software");
        QTest::newRow("no GPU device") << false << false << QString() << true;
        QTest::newRow("llvmpipe") << false << true << "llvmpipe (LLVM 15.0.6, 256 bits)" << true;
        QTest::newRow("softpipe") << false << true << "softpipe" << true;
        QTest::newRow("swrast") << false << true << "Mesa swrast" << true;
        QTest::newRow("Windows-style name") << false << true << "Software Rasterizer" << true;
        // A device without a renderer name counts as missing OpenGL, so it gets software too.
        QTest::newRow("no OpenGL context") << false << true << QString() << true;
        QTest::newRow("Intel GPU") << false << true << "Mesa Intel(R) UHD Graphics 620 (KBL GT2)" << false;
        // The name of a real GPU can contain LLVM, so that word alone must not mean software.
        QTest::newRow("AMD GPU") << false << true << "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)" << false;
        QTest::newRow("NVIDIA GPU") << false << true << "NVIDIA GeForce GTX 1650/PCIe/SSE2" << false;
        QTest::newRow("user's choice wins without GPU") << true << false << QString() << false;
        QTest::newRow("user's choice wins over llvmpipe") << true << true << "llvmpipe" << false;
    }

    // Software only where OpenGL would be a rasteriser or missing; the user's setting is left to Qt.
    void decide() {
        QFETCH(bool, userChoice);
        QFETCH(bool, gpuDevice);
        QFETCH(QString, renderer);
        QFETCH(bool, software);
        // Only Software is told apart here; any other backend compares as false.
        QCOMPARE(SceneGraphChoice::decide(userChoice, gpuDevice, renderer) == Backend::Software, software);
    }
};

QTEST_GUILESS_MAIN(TestSceneGraphChoice)
#include "tst_scenegraphchoice.moc"
