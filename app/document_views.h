// The view classes of the verification document: the verification views
// show the part; the control panel shows the run's state beside them.
#pragma once

#include "app/control_panel_view.h"
#include "app/verification_view.h"
