#include "ui/AccessibleWindows.h"

#include "ui/ControlPanel.h"
#include "ui/Graph2D_Bezi.h"
#include "ui/ImageControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFrame> // TDraw2D::Panel1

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

// The drawing surface, whose parent is the drawing window itself.
class SurfaceAccessible final : public QAccessibleWidget {
public:
    explicit SurfaceAccessible(ImageControl& surface) : QAccessibleWidget(&surface) {}

    [[nodiscard]] QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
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
        if (border != nullptr && qobject_cast<TDraw2D*>(border->parentWidget()) != nullptr)
            return new SurfaceAccessible(*surface);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleWindows()
{
    QAccessible::installFactory(MakeAccessible);
}

} // namespace curvillon
