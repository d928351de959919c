// The tool shown as a solid image in a view.
#pragma once

struct ClMotion;
struct ViewGraphicsContext;

// Draws the current tool's solid image at a record into the view's image:
// the record's tip and unit axis through the view's image transform.
void ShowSolidToolAt(ViewGraphicsContext* window, const ClMotion* record);
