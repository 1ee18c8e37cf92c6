#include "app/ShowWindows.h"
#include "app/ShowAfterFirstFrame.h"
#include "app/ShowOrder.h"
#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"

#include <QApplication>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <map>
#include <memory>
#include <utility>

using namespace curvillon;

namespace {

// What happened to the watched windows, in order: "<name> shown" and
// "<name> painted": every paint of the window itself, and a paint of a widget
// inside it unless the window's paint comes just before (one paint of a
// window reaches each of its widgets).
class Journal final : public QObject {
public:
    explicit Journal(std::map<const QWidget*, QString> names) : names_(std::move(names))
    {
        qApp->installEventFilter(this);
    }
    ~Journal() override { qApp->removeEventFilter(this); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    [[nodiscard]] const QStringList& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        const auto named = names_.find(window);
        if (named == names_.end())
            return false;
        if (event->type() == QEvent::Show && watched == window)
            entries_.push_back(named->second + QStringLiteral(" shown"));
        if (event->type() == QEvent::Paint) {
            const QString entry = named->second + QStringLiteral(" painted");
            if (watched == window || entries_.isEmpty() || entries_.back() != entry)
                entries_.push_back(entry);
        }
        return false;
    }

private:
    std::map<const QWidget*, QString> names_;
    QStringList entries_;
};

std::unique_ptr<QWidget> MakeWindow(const QString& title, QPoint position)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(title);
    window->setAutoFillBackground(true);
    window->move(position);
    window->resize(120, 80);
    return window;
}

// The entries up to and including `last`; all of them if it is not there.
QStringList UpTo(const QStringList& entries, const QString& last)
{
    return entries.mid(0, entries.indexOf(last) + 1);
}

} // namespace

// Where `first` stands when ShowAfterFirstFrame is called.
enum class FirstWindow {
    Hidden,    // never shown
    JustShown, // shown, not yet on screen
    OnScreen,  // shown and exposed, its first frame painted
};
Q_DECLARE_METATYPE(FirstWindow)

class ShowWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void laterComesAfterFirstsFrame_data();
    void laterComesAfterFirstsFrame();
    void laterGoneBeforeFirstIsOnScreen();
    void windowsComeInTheChosenOrder_data();
    void windowsComeInTheChosenOrder();
};

// `later` is shown at once where there is nothing to wait for, else from the
// event loop once `first` is on screen; either way only after a paint of
// `first` that comes after `first` is exposed, so that its frame is out first.
void ShowWindowsTest::laterComesAfterFirstsFrame_data()
{
    QTest::addColumn<FirstWindow>("first");
    QTest::addColumn<bool>("laterAtOnce");       // shown before the call returns
    QTest::addColumn<QStringList>("untilShown"); // the journal until `later` is shown

    QTest::newRow("first never shown") << FirstWindow::Hidden << true << QStringList{"later shown"};
    // Offscreen, the expose paints `first` at once; not every window system
    // does, so the watch paints it once more before it shows `later`.
    QTest::newRow("first shown, not on screen yet")
        << FirstWindow::JustShown << false
        << QStringList{"first shown", "first painted", "first painted", "later shown"};
    QTest::newRow("first on screen") << FirstWindow::OnScreen << true << QStringList{"first painted", "later shown"};
}

void ShowWindowsTest::laterComesAfterFirstsFrame()
{
    QFETCH(FirstWindow, first);
    QFETCH(bool, laterAtOnce);
    QFETCH(QStringList, untilShown);

    const std::unique_ptr<QWidget> firstWindow = MakeWindow(QStringLiteral("First"), {10, 10});
    const std::unique_ptr<QWidget> laterWindow = MakeWindow(QStringLiteral("Later"), {200, 10});
    Journal journal({{firstWindow.get(), QStringLiteral("first")}, {laterWindow.get(), QStringLiteral("later")}});
    if (first != FirstWindow::Hidden)
        firstWindow->show();
    if (first == FirstWindow::OnScreen) {
        QVERIFY(QTest::qWaitForWindowExposed(firstWindow.get()));
        QTRY_VERIFY(journal.Entries().contains(QStringLiteral("first painted")));
        journal.Clear();
    }

    ShowAfterFirstFrame(*laterWindow, *firstWindow);
    QCOMPARE(laterWindow->isVisible(), laterAtOnce);
    QTRY_VERIFY(laterWindow->isVisible());
    QCOMPARE(UpTo(journal.Entries(), QStringLiteral("later shown")), untilShown);
    QVERIFY(QTest::qWaitForWindowExposed(laterWindow.get()));
    QTRY_VERIFY(journal.Entries().contains(QStringLiteral("later painted")));
    QCOMPARE(firstWindow->isVisible(), first != FirstWindow::Hidden);
}

// Should `later` go while the watch waits, `first` comes up alone.
void ShowWindowsTest::laterGoneBeforeFirstIsOnScreen()
{
    const std::unique_ptr<QWidget> firstWindow = MakeWindow(QStringLiteral("First"), {10, 10});
    std::unique_ptr<QWidget> laterWindow = MakeWindow(QStringLiteral("Later"), {200, 10});
    Journal journal({{firstWindow.get(), QStringLiteral("first")}});
    firstWindow->show();
    ShowAfterFirstFrame(*laterWindow, *firstWindow);
    laterWindow.reset();
    QVERIFY(QTest::qWaitForWindowExposed(firstWindow.get()));
    QTRY_COMPARE(journal.Entries(), (QStringList{"first shown", "first painted", "first painted"}));
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList{firstWindow.get()});
}

// The program's windows, made as the program makes them, are shown only by
// ShowWindows: the panel first where the program places its windows, the
// drawing window first where the compositor does, the panel only after the
// drawing window's first frame.
void ShowWindowsTest::windowsComeInTheChosenOrder_data()
{
    QTest::addColumn<ShowOrder>("order");
    QTest::addColumn<QString>("later");          // the window shown second
    QTest::addColumn<QStringList>("untilShown"); // the journal until it is shown

    QTest::newRow("panel first") << ShowOrder::PanelFirst << QStringLiteral("drawing")
                                 << QStringList{"panel shown", "drawing shown"};
    QTest::newRow("drawing first") << ShowOrder::DrawingFirst << QStringLiteral("panel")
                                   << QStringList{"drawing shown", "drawing painted", "panel shown"};
}

void ShowWindowsTest::windowsComeInTheChosenOrder()
{
    QFETCH(ShowOrder, order);
    QFETCH(QString, later);
    QFETCH(QStringList, untilShown);

    TControl_Panel panel;
    TDraw2D drawing(panel);
    QVERIFY(!panel.isVisible());
    QVERIFY(!drawing.isVisible());

    Journal journal({{&panel, QStringLiteral("panel")}, {&drawing, QStringLiteral("drawing")}});
    ShowWindows(panel, drawing, order);
    QTRY_VERIFY(panel.isVisible() && drawing.isVisible());
    QCOMPARE(UpTo(journal.Entries(), later + QStringLiteral(" shown")), untilShown);
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(QTest::qWaitForWindowExposed(&drawing));
    QTRY_VERIFY(journal.Entries().contains(QStringLiteral("panel painted")));
    QTRY_VERIFY(journal.Entries().contains(QStringLiteral("drawing painted")));
}

QTEST_MAIN(ShowWindowsTest)
#include "ShowWindowsTest.moc"
