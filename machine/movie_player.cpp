#include "machine/movie_player.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/regular_file.h"
#include "graphics/message_box.h"
#include "modeller/display_bit_depth.h"
#include "modeller/display_palette.h"
#include "modeller/frame_image.h"

namespace {

constexpr const char* kNotReady = "Not ready for playback yet";
constexpr const char* kEndOfFile = "End of file";
constexpr const char* kCaption = "Kolbrane";

void Inform(const char* text) { ShowMessageBox(text, kCaption, kMbOk | kMbIconInformation); }

long BytesLeft(std::FILE* file) {
  const long at = std::ftell(file);
  if (at < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long end = std::ftell(file);
  std::fseek(file, at, SEEK_SET);
  return end - at;
}

}  // namespace

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer() { Close(); }

int MoviePlayer::Open(const std::string& name, int mode) {
  name_ = name;
  mode_ = mode;
  if (mode != kMoviePlayback) return 1;
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  frameCounter_ = 0;
  fileSet_ = true;
  ready_ = false;
  file_ = OpenRegularFile(name, "rb", error_);
  if (file_ == nullptr) return -1;
  std::uint8_t bytes[kMovieHeaderSize];
  if (std::fread(bytes, 1, sizeof bytes, file_) != sizeof bytes || !DecodeMovieHeader(bytes, header_)) {
    Close();
    return -2;
  }
  return ReopenFile() ? 1 : -1;
}

bool MoviePlayer::ReopenFile() {
  if (mode_ == kMovieRecording) {
    // The recording starts again; the file it replaces stays until it ends.
    file_ = recording_ ? recording_->Open() : nullptr;
    return file_ != nullptr;
  }
  if (file_ != nullptr) std::fclose(file_);
  file_ = OpenRegularFile(name_, "rb", error_);
  return file_ != nullptr;
}

int MoviePlayer::StartPlayback(ImageWindow* window) {
  if (file_ == nullptr || mode_ != kMoviePlayback) return -1;
  window_ = window;
  shownDescription_ = BitmapDescription{};
  shownDescription_.width = header_.width;
  shownDescription_.height = header_.height;
  shownDescription_.bitCount = 24;
  ready_ = true;
  frameCounter_ = 0;
  if (ReadFrame() == 1) {
    CountFrame();
    ShowFrame();
  }
  return 1;
}

int MoviePlayer::ReadFrame() {
  if (mode_ != kMoviePlayback || file_ == nullptr) return 0;
  std::uint8_t bytes[kMovieHeaderSize];
  MovieHeader header;
  if (std::fread(bytes, 1, sizeof bytes, file_) != sizeof bytes || !DecodeMovieHeader(bytes, header)) return -1;
  // A frame's data must be in the file before they are read, and every
  // frame of a movie has the first one's size.
  const long left = BytesLeft(file_);
  if (left < header.storedSize || header.width != header_.width || header.height != header_.height) return -1;
  stored_.resize(static_cast<std::size_t>(header.storedSize));
  if (std::fread(stored_.data(), 1, stored_.size(), file_) != stored_.size()) return -1;
  header_ = header;
  const std::size_t rawSize = static_cast<std::size_t>(header.rawSize);
  if (header.pixelFormat == kMovieIndexedRle) {
    if (!RunLengthDecode(stored_, rawSize, raw_)) return -1;
  } else {
    raw_ = stored_;
  }
  SetFramePixels(raw_);
  return 1;
}

void MoviePlayer::SetFramePixels(const std::vector<std::uint8_t>& raw) {
  if (header_.pixelFormat == kMovieRawRgb) {
    shown_ = raw;
    return;
  }
  // Palette indexes: through the display palette.
  DisplayPalette palette;
  palette.Create();
  const auto shown = palette.ShownEntries();
  const int width = header_.width, height = header_.height, inStride = header_.Stride();
  const int outStride = (3 * width + 3) / 4 * 4;
  shown_.assign(static_cast<std::size_t>(outStride) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = raw[static_cast<std::size_t>(y) * inStride + x];
      const PaletteEntry entry = index < DisplayPalette::kEntryCount ? shown[index] : PaletteEntry{};
      std::uint8_t* pixel = &shown_[static_cast<std::size_t>(y) * outStride + 3 * x];
      pixel[0] = entry.blue;
      pixel[1] = entry.green;
      pixel[2] = entry.red;
    }
}

void MoviePlayer::ShowFrame() {
  if (window_ != nullptr) window_->ShowImage(shownDescription_, shown_);
}

void MoviePlayer::Rewind() {
  if (mode_ == kMoviePlayback || mode_ == kMovieRecording) {
    ReopenFile();
  } else if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
}

void MoviePlayer::Close() {
  if (recording_ == nullptr && file_ != nullptr) std::fclose(file_);
  recording_.reset();
  file_ = nullptr;
  mode_ = kMovieClosed;
  fileSet_ = ready_ = stopRequested_ = false;
}

int MoviePlayer::StartRecording(const std::string& name, int width, int height) {
  Close();
  name_ = name;
  recording_ = std::make_unique<ReplacedFile>(name);
  file_ = recording_->Open();
  if (file_ == nullptr) {
    error_ = recording_->Error();
    recording_.reset();
    return 0;
  }
  header_ = MovieHeader{};
  header_.pixelFormat = DisplayBitDepth() == 8 ? kMovieIndexedRle : kMovieRawRgb;
  header_.width = width;
  header_.height = height;
  header_.rawSize = header_.Stride() * height;
  header_.frameNumber = 0;
  mode_ = kMovieRecording;
  return 1;
}

void MoviePlayer::WriteFrame(const FrameImage& frame) {
  if (mode_ != kMovieRecording || file_ == nullptr) return;
  if (frame.GetWidth() != header_.width || frame.GetHeight() != header_.height) return;
  const int stride = header_.Stride();
  raw_.assign(static_cast<std::size_t>(header_.rawSize), 0);
  const int copied = std::min<int>(stride, frame.GetStride());
  for (int y = 0; y < header_.height; ++y)
    std::memcpy(&raw_[static_cast<std::size_t>(y) * stride], frame.GetPixels() + static_cast<std::size_t>(y) * frame.GetStride(),
                static_cast<std::size_t>(copied));
  stored_ = header_.pixelFormat == kMovieIndexedRle ? RunLengthEncode(raw_) : raw_;
  ++header_.frameNumber;
  header_.storedSize = static_cast<std::int32_t>(stored_.size());
  const std::vector<std::uint8_t> head = EncodeMovieHeader(header_);
  errno = 0;
  if (std::fwrite(head.data(), 1, head.size(), file_) == head.size() &&
      std::fwrite(stored_.data(), 1, stored_.size(), file_) == stored_.size() && std::fflush(file_) == 0)
    return;
  // The recording ends; the file it would have replaced stays as it was.
  error_ = SystemErrorText(errno != 0 ? errno : EIO);
  Close();
  ReportNotWritten();
}

void MoviePlayer::StopRecording() {
  if (mode_ != kMovieRecording || recording_ == nullptr) return;
  const bool written = recording_->Commit();
  error_ = recording_->Error();
  Close();
  if (!written) ReportNotWritten();
}

void MoviePlayer::ReportNotWritten() const {
  const std::string text = "Error: Unable to write movie file '" + name_ + "': " + error_;
  ShowMessageBox(text.c_str(), kCaption, kMbOk | kMbIconStop);
}

MovieStep StepMovie(MoviePlayer& player) {
  if (!player.Ready()) {
    Inform(kNotReady);
    return MovieStep::kNotReady;
  }
  if (player.ReadFrame() != 1) {
    Inform(kEndOfFile);
    return MovieStep::kEndOfFile;
  }
  player.CountFrame();
  player.ShowFrame();
  return MovieStep::kShown;
}

void GvMoviePlayLoop(MoviePlayer& player, const std::function<void()>& pumpMessages) {
  if (!player.Ready()) {
    Inform(kNotReady);
    return;
  }
  player.ClearStop();
  while (!player.StopRequested()) {
    if (player.ReadFrame() != 1) {
      Inform(kEndOfFile);
      return;
    }
    player.CountFrame();
    player.ShowFrame();
    pumpMessages();
  }
}
