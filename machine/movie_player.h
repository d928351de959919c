// Recording a machine simulation as a movie and playing a movie back: the
// machine view hands the recorder each rendered frame; the movie window
// plays the frames into an off-screen bitmap of its own, frame by frame,
// without the machine, the program or the renderer.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/replaced_file.h"
#include "machine/movie_file.h"
#include "modeller/offscreen_bitmap.h"

class FrameImage;

inline constexpr int kMoviePlayback = 0;
inline constexpr int kMovieRecording = 1;
inline constexpr int kMovieClosed = 2;

class MoviePlayer {
 public:
  MoviePlayer();
  ~MoviePlayer();
  MoviePlayer(const MoviePlayer&) = delete;
  MoviePlayer& operator=(const MoviePlayer&) = delete;

  // Mode 0 opens the file for playback and reads its first header; any
  // other mode only keeps the name and the mode. 1, -1 when the file
  // cannot be opened, -2 when its first header cannot be read or is bad.
  int Open(const std::string& name, int mode);
  // Shows the frames in the window from now on, in true colour whatever
  // the movie's pixel format, starting with the first. 1, or -1 without an
  // open file.
  int StartPlayback(ImageWindow* window);
  // 1 a frame read, -1 when no further whole frame is in the file, 0 when
  // not playing back.
  int ReadFrame();
  void ShowFrame();
  // Starts the file again; counter and header stay.
  void Rewind();
  void Close();
  void Stop() { stopRequested_ = true; }
  bool StopRequested() const { return stopRequested_; }
  void ClearStop() { stopRequested_ = false; }
  void CountFrame() { ++frameCounter_; }

  // Starts a recording that replaces the file when it stops; 1, or 0 when
  // it cannot be created (Error tells why).
  int StartRecording(const std::string& name, int width, int height);
  // Appends the frame's record while recording. A failed write ends the
  // recording with a message; the file keeps its previous contents.
  void WriteFrame(const FrameImage& frame);
  // Puts the recorded movie in place of the file, with a message when it
  // cannot be written.
  void StopRecording();
  // The system's reason for the last failure to open or write a movie.
  const std::string& Error() const { return error_; }

  bool Ready() const { return ready_; }
  int Mode() const { return mode_; }
  int Width() const { return header_.width; }
  int Height() const { return header_.height; }
  int FramesShown() const { return frameCounter_; }

 private:
  bool ReopenFile();
  void ReportNotWritten() const;
  // The frame's pixels as true-colour rows.
  void SetFramePixels(const std::vector<std::uint8_t>& raw);

  std::FILE* file_ = nullptr;  // owned by recording_ while recording
  std::unique_ptr<ReplacedFile> recording_;
  std::string error_;
  int frameCounter_ = 0;
  ImageWindow* window_ = nullptr;
  BitmapDescription shownDescription_;
  std::vector<std::uint8_t> shown_;
  MovieHeader header_;
  std::vector<std::uint8_t> stored_, raw_;
  int mode_ = kMovieClosed;
  std::string name_;
  bool fileSet_ = false;
  bool ready_ = false;
  bool stopRequested_ = false;
};

// What a step of the player met.
enum class MovieStep { kShown, kNotReady, kEndOfFile };

// Plays frame after frame until the end of the file or a stop, handing the
// waiting messages on between frames; reports "Not ready for playback yet"
// and "End of file" in message boxes.
void GvMoviePlayLoop(MoviePlayer& player, const std::function<void()>& pumpMessages);
// One frame forwards, with the same messages.
MovieStep StepMovie(MoviePlayer& player);
