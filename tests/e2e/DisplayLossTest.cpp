// The X server goes away under the running program, asked to end (SIGTERM)
// or killed (SIGKILL), while the program idles, while presses pour onto its
// surface and while its modal color dialog is up (support/DisplayLoss.h).
// Each time the program must end on its own within 2 s of the server, with
// an exit code that is not 0 and no signal, saying on standard error that
// the X11 connection broke: no hung process, no core dump.
//
// The display scripts/lib/with-xvfb gives a test outlives it, so each case
// runs the program on an X server of its own and ends that one. CTest runs
// these on this machine's own build only (CMakeLists.txt).

#include "ProgramTest.h"
#include "WindowSearch.h"

#include "support/DisplayLoss.h"
#include "support/RowName.h"

#include <X11/Xlib.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

namespace curvillon::e2e {
namespace {

using namespace steps;

constexpr const char* kLossLine = "The X11 connection broke";

// When a connection breaks, Xlib calls SayBroken, then the connection's
// exit handler, which ends this process unless the connection was given
// KeepGoing (OwnXServer::LetOutlive): that one is marked broken, and every
// later call on it returns at once.
int SayBroken(Display* display)
{
    std::cerr << "the connection to X server " << DisplayString(display) << " broke\n";
    return 0;
}
void KeepGoing(Display* /*display*/, void* /*data*/)
{}

// The display Xvfb names once it has written all of its number and the
// newline after it.
std::optional<std::string> DisplayWritten(const std::string& text)
{
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (text.size() < 2 || text.back() != '\n' || !std::all_of(text.begin(), text.end() - 1, digit))
        return std::nullopt;
    return ":" + text.substr(0, text.size() - 1);
}

// An X server (Xvfb) of the test's own, on a display number it picks
// itself, which the test may end.
class OwnXServer {
public:
    OwnXServer()
    {
        previousHandler_ = XSetIOErrorHandler(SayBroken);
        if (scratch_.Path().empty()) {
            failure_ = "no scratch folder for Xvfb";
            return;
        }
        ProgramProcess::Options command;
        // Xvfb writes the display's number to descriptor 1 once it takes
        // connections.
        command.arguments = {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"};
        command.log = "display";
        command.errorLog = "xvfb.log";
        server_ = std::make_unique<ProgramProcess>(CURVILLON_XVFB, command, scratch_.Path());
        if (!server_->Started()) {
            failure_ = "Xvfb (" CURVILLON_XVFB ") did not start";
            return;
        }
        const Waited<std::string> display = WaitFor(
            "the display number of Xvfb", Patience(), [this] { return DisplayWritten(server_->Output()); },
            [this] { return server_->Running() ? std::string() : "Xvfb ended:\n" + server_->ErrorOutput(); });
        if (!display.value) {
            failure_ = display.why;
            return;
        }
        display_ = *display.value;
    }
    ~OwnXServer() { XSetIOErrorHandler(previousHandler_); }
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    [[nodiscard]] const std::string& ServerFailure() const { return failure_; }
    [[nodiscard]] const std::string& DisplayName() const { return display_; }
    // Lets a connection to this server outlive it.
    static void LetOutlive(Display* connection)
    {
        if (connection != nullptr)
            XSetIOErrorExitHandler(connection, KeepGoing, nullptr);
    }
    [[nodiscard]] bool ServerGone() { return !server_ || !server_->Running(); }
    void EndServer(int signal) const
    {
        if (server_)
            ::kill(server_->Pid(), signal);
    }

private:
    ScratchFolder scratch_;
    std::unique_ptr<ProgramProcess> server_;
    std::string display_;
    std::string failure_;
    XIOErrorHandler previousHandler_ = nullptr;
};

// The server comes first, as the fixture's X connection is made to it.
class XServerEnds : protected OwnXServer, public ProgramTest, public testing::WithParamInterface<display_loss::Row> {
protected:
    XServerEnds() : ProgramTest(DisplayName()) { LetOutlive(x_.Get()); }

    void SetUp() override
    {
        ASSERT_EQ(ServerFailure(), "");
        ProgramTest::SetUp();
    }

    [[nodiscard]] Environment ProgramEnvironment() const override { return {{"DISPLAY", DisplayName()}}; }
    [[nodiscard]] std::string ProgramErrorLog() const override { return "program.err"; }

    // Presses on each pixel of the surface in turn with no round trip to
    // the server between them, far faster than the program draws them, and
    // waits until the server has taken them all.
    testing::AssertionResult PourPresses(const Points& pixels)
    {
        const std::optional<ScreenRect> place = GeometryOf(x_, windows_.drawing);
        if (!place)
            return testing::AssertionFailure() << "the drawing window cannot be read";
        for (const TScreenPoint pixel : pixels) {
            input_.MoveOnScreen(place->x + drawing::kSurfaceOffset + pixel.x,
                                place->y + drawing::kSurfaceOffset + pixel.y);
            input_.Click(1);
        }
        input_.Sync();
        return testing::AssertionSuccess();
    }
};

TEST_P(XServerEnds, ProgramEndsSayingSo)
{
    const display_loss::Row& row = GetParam();
    switch (row.moment) {
    case display_loss::Moment::Idle:
        break;
    case display_loss::Moment::Burst:
        // The presses reach the program on this display; then a burst,
        // and the server goes as soon as it has taken the last press: the
        // program needs a tenth of a second and more to draw them all.
        Do(ClicksAt(FirstOf(kChain, 4)));
        ASSERT_TRUE(SurfaceShows(FirstOf(kChain, 4)));
        ASSERT_TRUE(PourPresses(display_loss::BurstPixels()));
        break;
    case display_loss::Moment::ColorDialog: {
        Window dialog = None;
        ASSERT_TRUE(OpenColorDialog(dialog));
        break;
    }
    }

    const auto told = std::chrono::steady_clock::now();
    EndServer(row.signal);
    const display_loss::Ending ending = display_loss::WatchTheEnd(
        told, Patience(), [this] { return ServerGone(); }, [this] { return !Program().Running(); });
    const std::optional<ProcessEnd> end = Program().WaitForEnd(std::chrono::milliseconds(0));
    const std::string said = Program().ErrorOutput();
    std::cout << "X11, " << row.name << ": " << ending.Describe() << ", " << (end ? Describe(*end) : "still running")
              << "; standard error " << std::quoted(said) << ", standard output " << std::quoted(Program().Output())
              << '\n';
    ASSERT_TRUE(ending.serverGone) << "the X server did not end within " << Patience().count() << " s of "
                                   << display_loss::SignalName(row.signal);
    ASSERT_TRUE(ending.ProgramInTime()) << "the program was not gone within " << display_loss::kEndLimit.count()
                                        << " s of its X server: " << ending.Describe();
    ASSERT_TRUE(end);
    EXPECT_TRUE(end->exited && end->code != 0)
        << "the program ended with " << Describe(*end) << ", not with an exit code other than 0";
    EXPECT_NE(said.find(kLossLine), std::string::npos)
        << "standard error does not say \"" << kLossLine << "\": " << std::quoted(said);
}

INSTANTIATE_TEST_SUITE_P(DisplayLoss, XServerEnds, testing::ValuesIn(display_loss::kRows), RowName());

} // namespace
} // namespace curvillon::e2e
