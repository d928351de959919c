// Controls of kinds the dialog layer does not build itself, made by a
// window class registered by name (a knob, say). Such a control holds a
// range and a position in its record as a scroll bar does: the dialog
// sets them with SetScrollRange and SetScrollPos, and a position the user
// sets arrives as a kScrolled event, the move kScrollThumb and the
// position in LastScrollThumb. Without a window, DialogDriver::Scroll
// plays the user's part.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class CustomControlWidget : public QWidget {
 public:
  explicit CustomControlWidget(QWidget* parent) : QWidget(parent) {}

  // Shows the range and position the dialog holds.
  virtual void ShowPosition(int low, int high, int position) = 0;

  // Hands a position the user has set to the dialog.
  void UserSet(int position) {
    if (userSet_) userSet_(position);
  }
  void SetUserSetHandler(std::function<void(int)> handler) { userSet_ = std::move(handler); }

 private:
  std::function<void(int)> userSet_;
};

using CustomControlFactory = std::function<CustomControlWidget*(QWidget& parent)>;

// Registers a window class for dialog layouts to name; a later
// registration of the name replaces the earlier one.
void RegisterControlClass(const std::string& name, CustomControlFactory factory);
// A widget of the class, or null when the name is not registered.
CustomControlWidget* MakeCustomControl(const std::string& name, QWidget& parent);
