// The page setup: the header and footer every view prints on its pages,
// kept in the profile section "PageSetup". Codes in the texts: "&f" the
// printed file's name, "&p" the page number; the rest is a time format
// applied to the file's or the system's time.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

class NcPageSetupDlg {
 public:
  std::string footer;
  std::string header;
  std::int32_t footerTime = -1;  // 0 the file's time, 1 the system's
  std::int32_t headerTime = -1;

  // Reads the four values (defaults "File: &f", " Page: &p", 0, 0) and
  // keeps copies of them.
  void LoadSettings();
  // Writes the values that differ from the copies.
  void SaveSettings();

  // The header or footer of one page; an empty text when the expanded text
  // does not fit 127 characters as a time format.
  void FormatHeader(std::string& result, std::time_t time, std::string_view fileName, int page) const;
  void FormatFooter(std::string& result, std::time_t time, std::string_view fileName, int page) const;

 private:
  std::string savedFooter_, savedHeader_;
  std::int32_t savedFooterTime_ = -1, savedHeaderTime_ = -1;
};

// The one page setup of the run.
NcPageSetupDlg& PageSetup();

// The text expanded for a page: the first "&p" and the first "&f" replaced,
// then formatted as a time.
std::string ExpandPageText(std::string_view text, std::time_t time, std::string_view fileName, int page);
