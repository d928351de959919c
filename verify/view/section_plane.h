// The section plane the user sets for a window (its model point and
// normal are ncSectionPlane of section_clip.h) and the image-space plane
// each render takes from it.
#pragma once

struct ViewGraphicsContext;

// The section dialog's choice: the section display on or off, and the
// window the plane is for.
struct NcSectionChoice {
  bool on = false;
  ViewGraphicsContext* window = nullptr;
};

extern NcSectionChoice ncSectionChoice;

// The image-space plane of a window's render from the model plane: through
// the window's placement (and its half turn in a flipped view).
void PrepareImageSection(const ViewGraphicsContext* window);
// Applies the plane to its window: switches the section display off, or
// on (or renders it again) with the normalised normal. A comparison
// display cannot be sectioned; a zero normal is refused.
void ApplySectionPlane();
// The refusal of the last Apply leaves the status bar; an Apply that goes
// ahead (switching the section off included) ends it so.
void EndSectionStatus();
