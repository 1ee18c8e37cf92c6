// The program behind the web page: presses through the device grid, the
// device picture that shows the surface, on a narrow page on whole device
// pixels, what a press repaints, the crosshair over the picture, and keys.
#include "web/program/PageProgram.h"

#include "support/HandSteps.h"
#include "support/ReferenceDrawing.h"
#include "support/TestPoints.h"
#include "support/ValuePrinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace curvillon {
namespace {

// Pixel (x, y) of a picture `width` pixels wide, counted row by row.
std::size_t At(int x, int y, int width)
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// A layout as a page gives it: the ratio, and where the surface's corner
// lies, in CSS pixels of the page (fractional ones included).
struct Layout {
    double ratio;
    double cssLeft;
    double cssTop;
};

void PrintTo(const Layout& layout, std::ostream* os)
{
    *os << "ratio " << layout.ratio << ", corner at " << layout.cssLeft << ", " << layout.cssTop;
}

const Layout kLayouts[] = {
    {1, 247, 35}, {1.25, 245.2, 33.6}, {1.5, 244.6666667, 33.3333333}, {2, 247, 35}, {1.75, 246.5, 34.25}};

// The surface pixel that device pixel `device` shows, worked out here on its
// own: the pixel under the device pixel's centre, between the surface's edges
// rounded to the nearest device pixel; none outside them.
int ShownPixel(double ratio, double origin, int device)
{
    const int first = static_cast<int>(std::floor(origin + 0.5));
    const int end = static_cast<int>(std::floor(origin + ratio * kDrawingSide + 0.5));
    if (device < first || device >= end)
        return -1;
    return std::clamp(static_cast<int>(std::floor((device + 0.5 - origin) / ratio)), 0, kDrawingSide - 1);
}

// The device grid a test expects: `scale` device pixels a surface pixel,
// from `originX`, `originY` in device pixels of the page.
struct Grid {
    double scale;
    double originX;
    double originY;
};

Grid GridOf(const Layout& layout)
{
    return {layout.ratio, layout.cssLeft * layout.ratio, layout.cssTop * layout.ratio};
}

Rgb DevicePixel(const PageProgram& program, int x, int y)
{
    const std::uint8_t* p =
        program.DevicePicture() + 4 * At(x - program.DeviceLeft(), y - program.DeviceTop(), program.DeviceWidth());
    EXPECT_EQ(p[3], 255);
    return {p[0], p[1], p[2]};
}

// Every device pixel of the picture shows the surface pixel the grid says,
// and the device picture covers exactly the device pixels that show one.
void ExpectDevicePictureShowsSurface(const PageProgram& program, const Grid& grid)
{
    const auto [scale, originX, originY] = grid;
    ASSERT_EQ(ShownPixel(scale, originX, program.DeviceLeft() - 1), -1);
    ASSERT_EQ(ShownPixel(scale, originX, program.DeviceLeft()), 0);
    ASSERT_EQ(ShownPixel(scale, originX, program.DeviceLeft() + program.DeviceWidth() - 1), kDrawingSide - 1);
    ASSERT_EQ(ShownPixel(scale, originX, program.DeviceLeft() + program.DeviceWidth()), -1);
    ASSERT_EQ(ShownPixel(scale, originY, program.DeviceTop()), 0);
    ASSERT_EQ(ShownPixel(scale, originY, program.DeviceTop() + program.DeviceHeight()), -1);
    int wrong = 0;
    for (int y = program.DeviceTop(); y < program.DeviceTop() + program.DeviceHeight(); ++y)
        for (int x = program.DeviceLeft(); x < program.DeviceLeft() + program.DeviceWidth(); ++x) {
            const Rgb expected = program.PixelAt(ShownPixel(scale, originX, x), ShownPixel(scale, originY, y));
            if (DevicePixel(program, x, y) != expected && ++wrong <= 5)
                ADD_FAILURE() << "device pixel " << x << ", " << y;
        }
    EXPECT_EQ(wrong, 0);
}

// A press sent at a whole device pixel, in CSS pixels of the page.
bool PressDevicePixel(PageProgram& program, const Layout& layout, int x, int y)
{
    const bool down = program.Pointer(PagePresses::Event::Down, 1, 1, x / layout.ratio, y / layout.ratio);
    program.Pointer(PagePresses::Event::Up, 1, 0, x / layout.ratio, y / layout.ratio);
    return down;
}

class PageLayouts : public testing::TestWithParam<Layout> {};

// Presses on device pixels at the surface's edges and inside it land on the
// pixel each shows; the surface is then the core's picture for those
// pixels, and the device picture shows it.
TEST_P(PageLayouts, APressOnADevicePixelSetsThePointItShows)
{
    const Layout& layout = GetParam();
    PageProgram program;
    program.Layout(layout.ratio, layout.cssLeft * layout.ratio, layout.cssTop * layout.ratio);
    const double originX = layout.cssLeft * layout.ratio;
    const double originY = layout.cssTop * layout.ratio;
    const int left = program.DeviceLeft();
    const int top = program.DeviceTop();
    const int right = left + program.DeviceWidth() - 1;
    const int bottom = top + program.DeviceHeight() - 1;
    const std::vector<std::pair<int, int>> devices = {{left, top},
                                                      {right, bottom},
                                                      {left + 1, bottom - 1},
                                                      {right - 2, top + 3},
                                                      {left + 311, top + 157},
                                                      {left + 312, top + 158},
                                                      {left + 313, top + 159},
                                                      {(left + right) / 2, (top + bottom) / 2}};
    std::vector<TScreenPoint> expected;
    for (const auto& [x, y] : devices) {
        EXPECT_TRUE(PressDevicePixel(program, layout, x, y)) << x << ", " << y;
        expected.push_back({ShownPixel(layout.ratio, originX, x), ShownPixel(layout.ratio, originY, y)});
    }
    for (const auto& [x, y] : {std::pair{left - 1, top + 5}, std::pair{right + 1, top + 5},
                               std::pair{left + 5, top - 1}, std::pair{left + 5, bottom + 1}})
        EXPECT_FALSE(PressDevicePixel(program, layout, x, y)) << "beside the surface: " << x << ", " << y;

    const ReferenceDrawing reference = ReferenceDrawingOf(expected);
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            ASSERT_EQ(program.PixelAt(x, y), reference.PixelAt(x, y)) << x << ", " << y;
    ExpectDevicePictureShowsSurface(program, GridOf(layout));
}

// The surface's pixels, row by row.
std::vector<Rgb> SurfaceOf(const PageProgram& program)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            pixels.push_back(program.PixelAt(x, y));
    return pixels;
}

// The smallest rectangle of surface pixels holding every one that differs.
TPixelRect ChangedBetween(const std::vector<Rgb>& before, const std::vector<Rgb>& after)
{
    TPixelRect changed;
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            if (before[At(x, y, kDrawingSide)] != after[At(x, y, kDrawingSide)])
                changed = changed.United({x, y, x + 1, y + 1});
    return changed;
}

bool Holds(const TPixelRect& r, int x, int y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// Every device pixel that differs from `before` was painted, and every one
// painted shows a surface pixel of `changed`.
void ExpectPaintedIsWhatChanged(const PageProgram& program, const Grid& grid, const std::vector<std::uint8_t>& before,
                                const std::vector<TPixelRect>& painted, const TPixelRect& changed)
{
    const auto isPainted = [&](int x, int y) {
        return std::any_of(painted.begin(), painted.end(), [&](const TPixelRect& r) { return Holds(r, x, y); });
    };
    for (int y = 0; y < program.DeviceHeight(); ++y)
        for (int x = 0; x < program.DeviceWidth(); ++x) {
            const std::size_t k = 4 * At(x, y, program.DeviceWidth());
            if (!std::equal(before.data() + k, before.data() + k + 4, program.DevicePicture() + k)) {
                ASSERT_TRUE(isPainted(x, y)) << "changed but not painted: " << x << ", " << y;
            }
            if (!isPainted(x, y))
                continue;
            const int px = ShownPixel(grid.scale, grid.originX, x + program.DeviceLeft());
            const int py = ShownPixel(grid.scale, grid.originY, y + program.DeviceTop());
            ASSERT_TRUE(Holds(changed, px, py)) << "painted beyond what changed: " << x << ", " << y;
        }
}

// What each press of the chain and the tail, at the CSS position given for
// each surface pixel, paints: every device pixel it changed and nothing
// beyond the device pixels of the surface pixels it changed.
void ExpectEachPressPaintsWhatItChanged(PageProgram& program, const Grid& grid,
                                        const std::function<std::pair<double, double>(TScreenPoint)>& cssOf)
{
    static_cast<void>(program.TakePainted());
    const std::size_t bytes = 4 * At(0, program.DeviceHeight(), program.DeviceWidth());
    for (const TScreenPoint at : steps::Joined(kChain, kTail)) {
        const std::vector<std::uint8_t> before(program.DevicePicture(), program.DevicePicture() + bytes);
        const std::vector<Rgb> surfaceBefore = SurfaceOf(program);
        const auto [cssX, cssY] = cssOf(at);
        ASSERT_TRUE(program.Pointer(PagePresses::Event::Down, 1, 1, cssX, cssY));
        program.Pointer(PagePresses::Event::Up, 1, 0, cssX, cssY);
        ExpectPaintedIsWhatChanged(program, grid, before, program.TakePainted(),
                                   ChangedBetween(surfaceBefore, SurfaceOf(program)));
    }
}

TEST_P(PageLayouts, APressPaintsOnlyTheDevicePixelsOfWhatItChanged)
{
    const Layout& layout = GetParam();
    PageProgram program;
    program.Layout(layout.ratio, layout.cssLeft * layout.ratio, layout.cssTop * layout.ratio);
    // A CSS pixel a surface pixel.
    ExpectEachPressPaintsWhatItChanged(program, GridOf(layout), [&](TScreenPoint at) {
        return std::pair{layout.cssLeft + at.x + 0.5, layout.cssTop + at.y + 0.5};
    });
}

INSTANTIATE_TEST_SUITE_P(Ratios, PageLayouts, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<Layout>& row) {
                             std::string name = "Ratio" + std::to_string(static_cast<int>(row.param.ratio * 100));
                             return name;
                         });

// A narrow page's place for the surface, as the page measures it (CSS pixels
// of the page), and where the surface must go in it, worked out by hand: k
// and the surface's corner in device pixels.
struct NarrowPlace {
    const char* name;
    double ratio;
    double placeLeft;
    double placeTop;
    double placeWidth;
    int scale;
    int left;
    int top;
};

void PrintTo(const NarrowPlace& place, std::ostream* os)
{
    *os << place.name;
}

const NarrowPlace kNarrowPlaces[] = {
    // A phone 360 CSS pixels wide, the place 340 of them: 680, 891 and 1020
    // device pixels, centred.
    {"Phone2", 2, 10, 287, 340, 1, 110, 574},
    {"Phone2_625", 2.625, 10, 287.5, 340, 1, 222, 755},
    {"Phone3", 3, 10, 287, 340, 2, 40, 861},
    // Edges on device pixels 8 and 1008, as a layout in sixty-fourths of a
    // CSS pixel gives them: a little past the one and short of the other.
    {"EdgesInSixtyFourths", 3, 171.0 / 64, 171.0 / 64, 21332.0 / 64, 2, 8, 8},
    {"Tablet2", 2, 10, 300, 748, 2, 268, 600},
    // Narrower than the surface: k stays 1, from the place's left edge.
    {"TooNarrow", 1, 10, 300, 340, 1, 10, 300},
};

class NarrowPages : public testing::TestWithParam<NarrowPlace> {};

// Each surface pixel on k x k device pixels where the place puts them; a
// tap anywhere inside a device pixel, as a finger's centre comes at any
// fraction of a CSS pixel, sets the point that device pixel shows, at the
// surface's edges and at the edges of blocks inside; beside it, none.
TEST_P(NarrowPages, ShowEachSurfacePixelOnWholeDevicePixelsAndATapSetsThePixelUnderIt)
{
    const NarrowPlace& place = GetParam();
    PageProgram program;
    program.LayoutInWholePixels(place.ratio, place.placeLeft, place.placeTop, place.placeWidth);
    EXPECT_EQ(program.DeviceLeft(), place.left);
    EXPECT_EQ(program.DeviceTop(), place.top);
    EXPECT_EQ(program.DeviceWidth(), place.scale * kDrawingSide);
    EXPECT_EQ(program.DeviceHeight(), place.scale * kDrawingSide);

    const int k = place.scale;
    const Grid grid{static_cast<double>(k), static_cast<double>(place.left), static_cast<double>(place.top)};
    const int side = k * kDrawingSide;
    const std::vector<int> along = {0, k - 1, k, 250 * k - 1, 250 * k, 311 * k + k - 1, side - k, side - 1};
    const auto tap = [&](double dx, double dy) {
        const bool down = program.Pointer(PagePresses::Event::Down, 7, 1, dx / place.ratio, dy / place.ratio);
        program.Pointer(PagePresses::Event::Up, 7, 0, dx / place.ratio, dy / place.ratio);
        return down;
    };
    std::vector<TScreenPoint> expected;
    for (std::size_t i = 0; i < along.size(); ++i) {
        const int x = place.left + along[i];
        const int y = place.top + along[(i * 3 + 1) % along.size()];
        for (const double within : {0.0, 0.5, 0.97}) {
            EXPECT_TRUE(tap(x + within, y + within)) << x << ", " << y << " and " << within;
            expected.push_back({ShownPixel(grid.scale, grid.originX, x), ShownPixel(grid.scale, grid.originY, y)});
        }
    }
    const int middle = place.top + side / 2;
    for (const auto& [x, y] : {std::pair{place.left - 1, middle}, std::pair{place.left + side, middle},
                               std::pair{place.left + 5, place.top - 1}, std::pair{place.left + 5, place.top + side}})
        EXPECT_FALSE(tap(x + 0.97, y + 0.97)) << "beside the surface: " << x << ", " << y;

    const ReferenceDrawing reference = ReferenceDrawingOf(expected);
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            ASSERT_EQ(program.PixelAt(x, y), reference.PixelAt(x, y)) << x << ", " << y;
    ExpectDevicePictureShowsSurface(program, grid);
}

TEST_P(NarrowPages, APressPaintsOnlyTheDevicePixelsOfWhatItChanged)
{
    const NarrowPlace& place = GetParam();
    PageProgram program;
    program.LayoutInWholePixels(place.ratio, place.placeLeft, place.placeTop, place.placeWidth);
    const int k = place.scale;
    // The middle of the surface pixel's block.
    ExpectEachPressPaintsWhatItChanged(
        program, {static_cast<double>(k), static_cast<double>(place.left), static_cast<double>(place.top)},
        [&](TScreenPoint at) {
            return std::pair{(place.left + k * at.x + k / 2.0) / place.ratio,
                             (place.top + k * at.y + k / 2.0) / place.ratio};
        });
}

INSTANTIATE_TEST_SUITE_P(Places, NarrowPages, testing::ValuesIn(kNarrowPlaces),
                         [](const testing::TestParamInfo<NarrowPlace>& row) { return std::string(row.param.name); });

// The crosshair is painted over the device picture, never into the surface;
// Space sets a point where it is, a held Space sets one only, and a mouse
// press hides it.
TEST(PageProgram, TheCrosshairShowsOverThePictureAndSetsPointsFromTheKeyboard)
{
    const Layout layout{1.5, 244.6666667, 33.3333333};
    PageProgram program;
    program.Layout(layout.ratio, layout.cssLeft * layout.ratio, layout.cssTop * layout.ratio);
    const KeyModifiers none{};
    EXPECT_EQ(program.Key("ArrowRight", none, false), KeyboardCrosshair::Action::Moved);
    EXPECT_EQ(program.NextPoint(), "x 251, y 250, next point 1 of 4");
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            ASSERT_EQ(program.PixelAt(x, y), (Rgb{255, 255, 255})) << "the crosshair is not in the surface";
    const int armX = program.DeviceLeft() + static_cast<int>(std::ceil((251 + 5) * layout.ratio));
    const int armY = program.DeviceTop() + static_cast<int>(std::ceil(250 * layout.ratio));
    EXPECT_EQ(DevicePixel(program, armX, armY), (Rgb{0, 0, 0})) << "an arm of the crosshair";

    EXPECT_EQ(program.Key(" ", none, false), KeyboardCrosshair::Action::Place);
    EXPECT_EQ(program.Key(" ", none, true), KeyboardCrosshair::Action::Held);
    EXPECT_EQ(program.Key("Enter", KeyModifiers{.control = true}, false), KeyboardCrosshair::Action::NotMine);
    EXPECT_EQ(program.Key("Tab", none, false), KeyboardCrosshair::Action::NotMine);
    EXPECT_EQ(program.NextPoint(), "x 251, y 250, next point 2 of 4") << "one point for the held key";

    ASSERT_TRUE(program.Pointer(PagePresses::Event::Down, 1, 1, layout.cssLeft + 10.5, layout.cssTop + 10.5));
    const ReferenceDrawing reference = ReferenceDrawingOf({{251, 250}, {10, 10}});
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            ASSERT_EQ(program.PixelAt(x, y), reference.PixelAt(x, y)) << x << ", " << y;
    ExpectDevicePictureShowsSurface(program, GridOf(layout)); // the crosshair is gone
}

// A held arrow's repeats move the crosshair untold and its release tells
// where it came to, once; a key pressed anew is told at once.
TEST(PageProgram, AHeldKeysPlacesAreToldWhenItIsReleased)
{
    PageProgram program;
    const KeyModifiers none{};
    const auto keyTells = [&](const char* key, bool repeat) {
        EXPECT_NE(program.Key(key, none, repeat), KeyboardCrosshair::Action::NotMine) << key;
        return program.TellsPlace();
    };
    EXPECT_TRUE(keyTells("ArrowDown", false));
    EXPECT_FALSE(program.KeyReleased()) << "told already";
    EXPECT_TRUE(keyTells("ArrowDown", false));
    EXPECT_FALSE(keyTells("ArrowDown", true));
    EXPECT_FALSE(keyTells("ArrowDown", true));
    EXPECT_EQ(program.NextPoint(), "x 250, y 254, next point 1 of 4");
    EXPECT_TRUE(program.KeyReleased()) << "the place the held key came to";
    EXPECT_FALSE(program.KeyReleased()) << "told once";

    EXPECT_FALSE(keyTells("ArrowRight", true));
    EXPECT_TRUE(keyTells(" ", false)) << "a point set is told at once";
    EXPECT_FALSE(program.KeyReleased());
}

// Curve Color's picker opens on black until a color is confirmed, and a
// confirmed color draws the curves from then on; Clear leaves the color.
TEST(PageProgram, ColorsAreTheDialogsRules)
{
    PageProgram program;
    program.Layout(1, 0, 0);
    EXPECT_EQ(program.DialogColor(), (Rgb{0, 0, 0}));
    EXPECT_EQ(program.CurveColor(), kStartupCurveColor);
    program.ConfirmColor({10, 200, 30});
    EXPECT_EQ(program.DialogColor(), (Rgb{10, 200, 30}));
    EXPECT_EQ(program.CurveColor(), (Rgb{10, 200, 30}));
    program.Clear();
    EXPECT_EQ(program.CurveColor(), (Rgb{10, 200, 30}));

    ReferenceDrawing reference;
    reference.SetCurveColor({10, 200, 30});
    for (const TScreenPoint at : kChain) {
        program.Pointer(PagePresses::Event::Down, 1, 1, at.x + 0.5, at.y + 0.5);
        program.Pointer(PagePresses::Event::Up, 1, 0, at.x + 0.5, at.y + 0.5);
        reference.Press(at.x, at.y);
    }
    for (int y = 0; y < kDrawingSide; ++y)
        for (int x = 0; x < kDrawingSide; ++x)
            ASSERT_EQ(program.PixelAt(x, y), reference.PixelAt(x, y)) << x << ", " << y;
}

} // namespace
} // namespace curvillon
