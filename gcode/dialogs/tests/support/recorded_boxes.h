// Message boxes answered with OK and recorded, for the dialog tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graphics/message_box.h"

class RecordedBoxes : public NcMessageBoxHandler {
 public:
  struct Box {
    std::string text;
    unsigned style;
  };

  int Show(std::string_view text, std::string_view, unsigned style) override {
    shown.push_back({std::string(text), style});
    return kIdOk;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Box& box : shown) texts.push_back(box.text);
    return texts;
  }

  std::vector<Box> shown;
};
