/*
 * Builds the panel and drawing window together, then shows both.
 */
#include "ProgramWindows.h"

#include <QTest>

namespace curvillon {

// panel_ is declared first, so drawing_ receives a constructed panel.
ProgramWindows::ProgramWindows() : drawing_(panel_)
{}

bool ProgramWindows::Show()
{
    panel_.show();
    drawing_.show();
    return QTest::qWaitForWindowExposed(&drawing_);
}

} // namespace curvillon
