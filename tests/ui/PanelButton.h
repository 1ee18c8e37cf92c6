#pragma once

#include "ui/ControlPanel.h"

#include <QMetaType>
#include <QPushButton>

// A button of the panel, named by its member, as a column of a data table.
using PanelButton = QPushButton* const curvillon::TControl_Panel::*;
Q_DECLARE_METATYPE(PanelButton)
