#include "ui/AccessibleWindows.h"

#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame> // TDraw2D::Panel1

#include <cstdint>
#include <limits>

namespace curvillon {

namespace {

// The drawing window, whose children are those of its border panel. The
// panel is read when asked for, not kept: Qt may ask for this interface while
// the window is still being built, before the panel exists.
class DrawingWindowAccessible final : public QAccessibleWidget {
public:
    explicit DrawingWindowAccessible(TDraw2D& window) : QAccessibleWidget(&window, QAccessible::Window) {}

    [[nodiscard]] int childCount() const override
    {
        const QAccessibleInterface* border = Border();
        return border != nullptr ? border->childCount() : 0;
    }

    [[nodiscard]] QAccessibleInterface* child(int index) const override
    {
        const QAccessibleInterface* border = Border();
        return border != nullptr ? border->child(index) : nullptr;
    }

    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessibleInterface* border = Border();
        return border != nullptr ? border->indexOfChild(child) : -1;
    }

private:
    [[nodiscard]] QAccessibleInterface* Border() const
    {
        return QAccessible::queryAccessibleInterface(static_cast<TDraw2D*>(widget())->Panel1);
    }
};

// Where the keyboard's next point goes, as the drawing surface's label,
// which Orca says before the surface's name. It is read when asked for, so
// it is never out of date, and it is no widget's and in no window's tree:
// only the surface's relation leads here.
class NextPointLabel final : public QAccessibleInterface {
public:
    explicit NextPointLabel(const TDraw2D& window) : window_(window) {}

    [[nodiscard]] bool isValid() const override { return true; }
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override { return window_.windowHandle(); }
    [[nodiscard]] QAccessibleInterface* parent() const override { return Surface(); }
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::StaticText; }

    [[nodiscard]] QString text(QAccessible::Text which) const override
    {
        return which == QAccessible::Name ? window_.NextPoint() : QString();
    }
    void setText(QAccessible::Text /*which*/, const QString& /*text*/) override {}

    [[nodiscard]] QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = true;
        return state;
    }

    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        if (!match.testFlag(QAccessible::Labelled))
            return {};
        return {{Surface(), QAccessible::Labelled}};
    }

private:
    [[nodiscard]] QAccessibleInterface* Surface() const
    {
        return QAccessible::queryAccessibleInterface(window_.Image1);
    }

    const TDraw2D& window_;
};

// The drawing surface, whose parent is the drawing window itself: a canvas
// labelled by where the next point goes (NextPointLabel). Qt passes a
// changed name or description on without its text (a reference to the
// object instead), which Orca cannot read, but Orca reads a focused canvas
// again, label first, when its value changes: so its value counts the
// crosshair's moves and the points' changes (TDraw2D::SurfaceChanges). A
// work-around, listed in ui/platform/README.md.
class SurfaceAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    SurfaceAccessible(ImageControl& surface, const TDraw2D& window)
        : QAccessibleWidget(&surface, QAccessible::Canvas),
          window_(window),
          label_(QAccessible::registerAccessibleInterface(new NextPointLabel(window)))
    {}
    ~SurfaceAccessible() override { QAccessible::deleteAccessibleInterface(label_); }
    SurfaceAccessible(const SurfaceAccessible&) = delete;
    SurfaceAccessible& operator=(const SurfaceAccessible&) = delete;

    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }

    [[nodiscard]] QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto relations = QAccessibleWidget::relations(match);
        if (match.testFlag(QAccessible::Label))
            relations.append({QAccessible::accessibleInterface(label_), QAccessible::Label});
        return relations;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QVariant currentValue() const override { return window_.SurfaceChanges(); }
    void setCurrentValue(const QVariant& /*value*/) override {}
    [[nodiscard]] QVariant maximumValue() const override { return std::numeric_limits<std::uint32_t>::max(); }
    [[nodiscard]] QVariant minimumValue() const override { return 0U; }
    [[nodiscard]] QVariant minimumStepSize() const override { return 1U; }

private:
    const TDraw2D& window_;
    QAccessible::Id label_;
};

// Qt asks every installed factory for the object's own class first, then for
// each base class; these objects are answered at the first question.
QAccessibleInterface* MakeAccessible(const QString& /*className*/, QObject* object)
{
    if (auto* panel = qobject_cast<TControl_Panel*>(object))
        return new QAccessibleWidget(panel, QAccessible::Window);
    if (auto* window = qobject_cast<TDraw2D*>(object))
        return new DrawingWindowAccessible(*window);
    if (auto* surface = qobject_cast<ImageControl*>(object)) {
        // Only the drawing window's surface, in its border panel.
        const QWidget* border = surface->parentWidget();
        if (const auto* window = border != nullptr ? qobject_cast<const TDraw2D*>(border->parentWidget()) : nullptr)
            return new SurfaceAccessible(*surface, *window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleWindows()
{
    QAccessible::installFactory(MakeAccessible);
}

} // namespace curvillon
