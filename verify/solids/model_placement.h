// Moving, turning and scaling the selected solids by the values typed into
// the set-up dialogs. The placement in force is kept so that a new value
// applies only its difference and the placement can be undone.
#pragma once

// The dialog values: the typed ones, and the ones in force.
struct NcModelPlacement {
  float typedOffset[3] = {0, 0, 0};
  float offset[3] = {0, 0, 0};
  float typedAngle = 0;  // degrees
  char typedAxis = 'z';
  float angle = 0;
  char axis = 'z';
  float scaleFactor = 1;
};

extern NcModelPlacement ncModelPlacement;

inline constexpr float kNcSmallestScale = 0.0001f;
inline constexpr float kNcLargestScale = 10000.0f;

// Moves the selection by the difference between the typed offset and the
// one in force, which the typed one then replaces.
void ApplyModelTranslation();
// Moves the selection back by the offset in force, which becomes zero.
void UndoModelTranslation();
// Turns the selection back by the angle in force and then by the typed
// angle about the typed axis, unless both are unchanged.
void ApplyModelRotation();
// Turns the selection back by the angle in force, which becomes zero.
void UndoModelRotation();
// True when some solid of the list is selected; asks nothing.
bool AnySolidSelected();
// True when a solid is selected, or, unless solidOnly, the toolpath (the
// status bar is then cleared); otherwise asks for a selection.
bool RequireSelection(bool solidOnly);
// Scales the first selected solid about the origin by the typed factor,
// which must lie between kNcSmallestScale and kNcLargestScale.
void ScaleSelection();
// Tells the user that a new tool axis waits for the next file.
void ShowAxisChangeNote();
