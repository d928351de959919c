#include "verify/tool_display.h"

// The windows draw no tool yet.
void DrawToolInWindow(ViewGraphicsContext*) {}

void DrawCutter(ClMotion*, ViewGraphicsContext*) {}
