// The verification document: the one NC program being verified, shown by
// the verification views, the control panel and the zoom view. Every
// program the user opens is opened into it; the toolpath, solids and
// images belong to the engine. It tells the main frame while it exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/doc_template.h"

class CommandUi;
class GcodeJob;
class KolbraneView;
class NcControlPanelView;
class NcZoomView;

// What the last open made of the file.
inline constexpr std::int32_t kInputGcodeOrJob = 0;
inline constexpr std::int32_t kInputAptCl = 1;
inline constexpr std::int32_t kInputInc = 2;
inline constexpr std::int32_t kInputNone = 4;

// Whether the program file can be read; when not, the user is told which
// file and why.
bool CheckProgramFileReadable(const std::string& path);

class KolbraneDoc : public PlatformDocument {
 public:
  KolbraneDoc();
  ~KolbraneDoc() override;

  bool OnOpenDocument(const std::string& path) override;
  // The frame of the last verification view stays; any other may close.
  bool CanCloseFrame(PlatformChildFrame& frame) override;

  // Opens the program by its extension; false when it was not opened.
  bool OpenInput(const std::string& path);
  std::int32_t InputKind() const { return inputKind_; }
  // The G-code job, made with the document.
  GcodeJob& Job() { return *job_; }
  // The name File > Save Job proposes: the opened program or job file
  // with "job" in place of its extension.
  const std::string& JobFileName() const { return jobFileName_; }

  // File > Save Job...
  void OnSaveJob();
  void OnUpdateSaveJob(CommandUi& ui) const;

  int CountVerifyViews() const;
  bool HasControlPanelView() const { return FindControlPanelView() != nullptr; }
  NcControlPanelView* FindControlPanelView() const;
  NcZoomView* FindZoomView() const;
  // Returns the verification views to orient mode and closes the zoom
  // view.
  void UpdateAllVerifyViews();
  // Every verification view applies its standard view again.
  void ResetStandardViews();

 private:
  // An APT CL or ".inc" file: verified on its own, whatever machine is
  // loaded.
  bool OpenVerifyOnly(const std::string& path, std::int32_t inputKind, std::int32_t kind);
  // A G-code program or job file: the job confirmed in the NC Job Data
  // sheet, then its CL file read.
  bool OpenGcodeOrJob(const std::string& path, const std::string& extension);
  // The machine the job names, loaded into the machine window to run
  // beside the verifier; false when it could not be loaded.
  bool LoadIntegratedMachine();
  // Adds a sentence to what the open shows in the status bar.
  void AddOpenNote(std::string_view text);
  // The message of a failed job open; a cancelled sheet has none.
  void ReportJobFailure(int result, const std::string& path, const std::string& clPath);

  std::int32_t inputKind_ = kInputNone;
  // What the open has to tell besides its outcome, for the status bar.
  std::string openNote_;
  std::string jobFileName_;
  std::unique_ptr<GcodeJob> job_;
};

// With "-RUN" on the command line, the first successful open arms the
// main frame's start timer; the run then starts once.
void RunAfterOpenIfRequested();
