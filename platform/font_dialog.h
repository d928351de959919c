// The font dialog. A test installs a handler that answers in place of the
// dialog.
#pragma once

#include <functional>
#include <string>

struct FontChoice {
  std::string faceName;
  int pixelHeight = 0;  // character height in pixels; 0 the default size
  int weight = 400;     // 100 to 900
  bool italic = false;
  bool underline = false;
};

using FontDialogHandler = std::function<bool(FontChoice&)>;

// Installs a handler in place of the dialog; an empty one restores it.
void SetFontDialogHandler(FontDialogHandler handler);
// Shows the dialog starting from the font given; true with the chosen font
// on OK.
bool RunFontDialog(FontChoice& font);
