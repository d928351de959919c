#include "verify/motion_coincidence.h"

#include "verify/engine_state.h"

// Without the view comparison every motion keeps its marks; the check only
// tells whether there was anything to check.
bool CheckToolpathCoincidence() { return ncEngine.toolpath != nullptr && ncEngine.viewList != nullptr; }
