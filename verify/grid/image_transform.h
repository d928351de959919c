// The transform from model points to a view's image space (cells, depth).
#pragma once

struct ViewGraphicsContext;

// The view matrix's 3 x 3 part scaled by the cell scale, moved to the
// view's centre less its pan: x' = m0 x + m4 y + m8 z + m12, and so on.
void SetImageTransform(ViewGraphicsContext* window);

// A model point through the view's image transform; a direction (without
// the translation) when withTranslation is false.
void NcImagePoint(const ViewGraphicsContext* window, const float p[3], bool withTranslation, double out[3]);
