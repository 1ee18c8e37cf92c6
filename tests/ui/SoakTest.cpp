#include "DrawingComparison.h"
#include "ProgramWindows.h"
#include "support/SplitMix64.h"
#include "ui/ImageControl.h"

#include <QPushButton>
#include <QTest>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <psapi.h>
#else
#include <unistd.h>
#endif

using namespace curvillon;

namespace {

constexpr int kPresses = 100'000;
constexpr int kClearEvery = 1'000;
constexpr int kWarmUpPresses = 10'000;
constexpr long kAllowedGrowth = 1L << 20; // bytes

#if defined(_WIN32)
long ResidentBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return static_cast<long>(counters.WorkingSetSize);
}
#else
long ResidentBytes()
{
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = -1;
        std::fclose(statm);
    }
    return resident * sysconf(_SC_PAGESIZE);
}
#endif

// The click index that `presses` presses since a clear leave: the first
// three store P0, P1 and P2 (0, 1, 2); the fourth completes the segment, which
// is drawn and continued from its end (1); after that one press stores the
// next P2 (2) and the next completes that segment (1 again).
std::int32_t ClickIndexAfter(std::size_t presses)
{
    if (presses <= 1)
        return static_cast<std::int32_t>(presses) - 1;
    return presses % 2 == 0 ? 1 : 2;
}

// AddressSanitizer holds freed memory back on purpose, so resident memory
// says nothing about leaks there; its leak checker does that job instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

} // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void hundredThousandPressesWithAClearEveryThousand();
};

void SoakTest::hundredThousandPressesWithAClearEveryThousand()
{
    ProgramWindows windows;
    QVERIFY(windows.Show());
    TControl_Panel& panel = windows.Panel();
    TDraw2D& draw = windows.Drawing();

    SplitMix64 random(16122026);
    const auto coordinate = [&random] { return random.Between(0, 499); };
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
    const auto anyButton = [&random, &buttons] {
        return buttons[static_cast<std::size_t>(random.NextBelow(static_cast<std::int32_t>(std::size(buttons))))];
    };

    std::vector<SurfacePress> sinceClear;
    long residentAfterWarmUp = 0;
    for (int press = 1; press <= kPresses; ++press) {
        const QPoint at(coordinate(), coordinate());
        QTest::mouseClick(draw.windowHandle(), anyButton(), Qt::NoModifier, at + QPoint(1, 1));
        sinceClear.push_back({at, kStartupCurveColor});
        QCOMPARE(draw.ClickIndex(), ClickIndexAfter(sinceClear.size()));

        if (press % 100 == 0)
            QCoreApplication::processEvents(); // let the surface be painted
        if (press % kClearEvery == 0 && press < kPresses) {
            QTest::mouseClick(panel.Button1, Qt::LeftButton);
            QCOMPARE(draw.ClickIndex(), -1);
            sinceClear.clear();
        }
        if (press == kWarmUpPresses)
            residentAfterWarmUp = ResidentBytes();
    }

    // After all that, the surface still shows exactly the latest chain.
    QCOMPARE(DifferingPixels(draw.Image1->Picture(), ReferenceDrawingOf(sinceClear)), 0);

    const long growth = ResidentBytes() - residentAfterWarmUp;
    qInfo("%d presses, resident memory after warm-up grew by %ld bytes", kPresses, growth);
    if (kMeasureMemory) {
        QVERIFY(residentAfterWarmUp > 0);
        QVERIFY2(growth < kAllowedGrowth, qPrintable(QStringLiteral("grew by %1 bytes").arg(growth)));
    }
}

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
