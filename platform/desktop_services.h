// Small desktop services: the beep and the wait cursor.
#pragma once

// The default message beep.
void PlatformBeep();
// The wait cursor over every window; calls nest, each begin wants an end.
void BeginWaitCursor();
void EndWaitCursor();
