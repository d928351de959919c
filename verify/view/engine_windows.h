// The views the engine holds: the list of verification views, the view
// that last had the focus and the view a section applies to. A view links
// itself in when it is made and is forgotten when it goes.
#pragma once

struct ViewGraphicsContext;

// Puts a new view at the head of the engine's view list.
void NcLinkViewWindow(ViewGraphicsContext* window);
// The view that has the focus; sections apply to it too.
void NcSetFocusWindow(ViewGraphicsContext* window);
void NcSetSectionWindow(ViewGraphicsContext* window);
// A view that goes: no picked point, focus or section refers to it.
void NcForgetWindow(const ViewGraphicsContext* window);
