/*
 * Moves the header and footer settings between the profile and one shared object, and expands them
 * into the text of a page. The copies taken on loading let SaveSettings write only what has
 * changed. Expansion fills in the page and file codes first and passes the result to strftime as
 * its format.
 */
#include "app/page_setup.h"

#include "settings/app_profile.h"

namespace {

constexpr const char* kSection = "PageSetup";
constexpr std::size_t kLongestPageText = 127;

// A name or number put into the time format stands for itself.
std::string Literal(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '%') escaped += '%';
    escaped += c;
  }
  return escaped;
}

void ReplaceFirst(std::string& text, std::string_view code, std::string_view value) {
  const std::size_t at = text.find(code);
  if (at != std::string::npos) text.replace(at, code.size(), value);
}

}  // namespace

std::string ExpandPageText(std::string_view text, std::time_t time, std::string_view fileName, int page) {
  std::string format(text);
  // The page number goes in before the file name, so a "&p" inside a file name is not taken for
  // the code.
  ReplaceFirst(format, "&p", std::to_string(page));
  // A percent sign in the name is doubled for strftime: "50%.nc" goes in as "50%%.nc" and is
  // printed as "50%.nc" again.
  ReplaceFirst(format, "&f", Literal(fileName));
  std::tm local{};
  if (format.empty() || localtime_r(&time, &local) == nullptr) return {};
  char result[kLongestPageText + 1];
  // A length of 0 is returned when the text and its terminator exceed the 128 bytes; the buffer is
  // then not read at all.
  const std::size_t length = std::strftime(result, sizeof result, format.c_str(), &local);
  return std::string(result, length);
}

NcPageSetupDlg& PageSetup() {
  // Made on the first call; until LoadSettings runs the texts are empty and both times are -1.
  static NcPageSetupDlg pageSetup;
  return pageSetup;
}

void NcPageSetupDlg::LoadSettings() {
  header = savedHeader_ = GetProfileString(kSection, "Header", "File: &f");
  footer = savedFooter_ = GetProfileString(kSection, "Footer", " Page: &p");
  headerTime = savedHeaderTime_ = GetProfileInt(kSection, "HeaderTime", 0);
  footerTime = savedFooterTime_ = GetProfileInt(kSection, "FooterTime", 0);
}

void NcPageSetupDlg::SaveSettings() {
  if (header != savedHeader_) WriteProfileString(kSection, "Header", header);
  if (footer != savedFooter_) WriteProfileString(kSection, "Footer", footer);
  if (headerTime != savedHeaderTime_) WriteProfileInt(kSection, "HeaderTime", headerTime);
  if (footerTime != savedFooterTime_) WriteProfileInt(kSection, "FooterTime", footerTime);
  // The copies follow the saved values, so a second save without changes writes nothing.
  savedHeader_ = header;
  savedFooter_ = footer;
  savedHeaderTime_ = headerTime;
  savedFooterTime_ = footerTime;
}

void NcPageSetupDlg::FormatHeader(std::string& result, std::time_t time, std::string_view fileName,
                                  int page) const {
  result = ExpandPageText(header, time, fileName, page);
}

void NcPageSetupDlg::FormatFooter(std::string& result, std::time_t time, std::string_view fileName,
                                  int page) const {
  result = ExpandPageText(footer, time, fileName, page);
}
