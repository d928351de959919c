// Small dialogs of the shell: the About box, the CL ID range, the memory
// status, the print dialog with its scaling choice and the collision
// options of the machine simulation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog.h"

// "About Kolbrane": the program's name, the free memory and disk space.
class AboutDlg : public PlatformDialog {
 public:
  AboutDlg();

 protected:
  bool OnInitDialog() override;
};

// "Set CL ID range": the first and last CL ID of the motions a run uses;
// "First" and "Last" stand for open ends. A text that is neither a whole
// number nor that word is refused, as an integer field refuses it.
class ClRangeDlg : public PlatformDialog {
 public:
  ClRangeDlg();

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  // One end: its number, or the word of an open end (-1).
  void ExchangeRangeEnd(DataExchange& dx, int id, std::int32_t& value, std::string_view openWord);

  std::int32_t first_ = -1;
  std::int32_t last_ = -1;
};

// "Memory Status": physical memory, swap and commit figures; "Poll" reads
// them again.
class MemoryStatusDlg : public PlatformDialog {
 public:
  MemoryStatusDlg();

 protected:
  bool OnInitDialog() override;

 private:
  void ShowFigures();
};

// "Print": how the picture takes the page (0 best fit, 1 stretched over
// the page, 2 scaled by whole factors) and the two factors; the printer is
// chosen after OK in the platform's print dialog. The choice is -1 until
// the dialog opens; it opens on best fit with both factors 1.
class NcPrintDialog : public PlatformDialog {
 public:
  // Factors stay within 16 bits.
  static constexpr int kLargestScale = 32767;

  NcPrintDialog();

  int Scaling() const { return scaling_; }
  int XScale() const { return xScale_; }
  int YScale() const { return yScale_; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(DataExchange& dx) override;

 private:
  int scaling_ = -1;
  int xScale_ = 1;
  int yScale_ = 1;
};

// The seventeen collision options of the machine simulation, one byte
// each: which component groups are checked against each other, then the
// discrete and continuous checking modes.
inline constexpr int kCollisionOptionCount = 17;

// "Collision Options": the options as check boxes; OK copies them back
// into the caller's record.
class CollisionOptionsDlg : public PlatformDialog {
 public:
  explicit CollisionOptionsDlg(std::uint8_t (&options)[kCollisionOptionCount]);

 protected:
  void DoDataExchange(DataExchange& dx) override;
  void OnOK() override;

 private:
  std::uint8_t (&options_)[kCollisionOptionCount];
  int checks_[kCollisionOptionCount] = {};
};

// A text with its first "%lu" replaced by the number; the rest is kept as
// written, so a "%" after it is no conversion.
std::string WithNumber(std::string_view text, std::uint64_t number);
