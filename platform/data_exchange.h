// Moving values between a dialog's members and its controls, both ways,
// with the checks made while saving: a failed check shows its message,
// puts the focus on the field and stops the exchange, so the dialog stays
// open. Numbers are shown with "%d", "%u" and "%.6g" (float) or "%.15g"
// (double); only finite decimal numbers are read back.
#pragma once

#include <string>
#include <string_view>

class PlatformDialog;

// A field's text as the float and double exchanges take it: a decimal
// number and nothing else, blanks around it aside ("nan", "inf", "1x" and
// "" are none).
bool ReadDialogNumber(const std::string& text, double& value);

class DataExchange {
 public:
  DataExchange(PlatformDialog& dialog, bool saving) : dialog_(dialog), saving_(saving) {}

  bool Saving() const { return saving_; }
  bool Failed() const { return failed_; }

  void Text(int id, std::string& value);
  void Text(int id, int& value);
  void Text(int id, unsigned& value);
  void Text(int id, float& value);
  void Text(int id, double& value);
  // A check box: 0 off, 1 on.
  void Check(int id, int& value);
  // The radio group that begins with firstId: the index of the checked
  // radio, -1 for none.
  void Radio(int firstId, int& value);
  // The selected row of a combo or list box, -1 for none.
  void Selection(int id, int& value);
  // Range checks of a value just exchanged, made while saving.
  void MinMax(int id, int value, int low, int high);
  void MinMax(int id, double value, double low, double high);
  // A field kept as text that must hold a number a float holds, between
  // low and high, checked while saving with the float exchange's prompts.
  void NumberText(int id, const std::string& text, double low, double high);
  // Refuses the field with the dialog's own message.
  void Fail(int id, std::string_view message);

 private:
  bool Active() const { return !failed_; }
  // Shows the value with format, or reads it back with parse; a text that
  // does not parse or lies outside T's range fails with message.
  template <class T>
  void Number(int id, T& value, const char* format, bool (*parse)(const std::string&, double&), const char* message);

  PlatformDialog& dialog_;
  bool saving_;
  bool failed_ = false;
};
