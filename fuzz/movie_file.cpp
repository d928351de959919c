// A machine-simulation movie, played through to its end.
#include "fuzz/fuzz_input.h"
#include "graphics/message_box.h"
#include "machine/movie_player.h"
#include "modeller/display_bit_depth.h"

namespace {

class QuietBoxes : public NcMessageBoxHandler {
 public:
  int Show(std::string_view, std::string_view, unsigned) override { return kIdOk; }
};

class NoWindow : public ImageWindow {
 public:
  void ShowImage(const BitmapDescription&, const std::vector<std::uint8_t>&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static QuietBoxes boxes;
  SetMessageBoxHandler(&boxes);
  // Both display depths: palette frames go through the palette.
  for (const std::int16_t depth : {8, 24}) {
    SetDisplayBitDepth(depth);
    MoviePlayer player;
    NoWindow window;
    if (player.Open(FuzzInputFile(data, size, "movie.mov"), kMoviePlayback) != 1) continue;
    if (player.StartPlayback(&window) != 1) continue;
    GvMoviePlayLoop(player, [] {});
  }
  return 0;
}
