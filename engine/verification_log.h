// The verification log (setting LogFile): the record of one program start.
// The first line written after start-up empties the file; the handle then
// stays open between lines until CloseLogFile. A running copy of the
// program holds an advisory lock on its log; a second copy that finds the
// log locked writes "name-2.ext" (or the next free number) in the same
// folder instead, and says so in its first line. Only a regular file (or a
// new one) is a log: a directory, a named pipe or a device is not written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/same_file.h"

// Appends one line and asks the log window to reload the file. A log that
// cannot be opened is skipped silently; VerificationLogError tells why.
void WriteLogText(std::string_view text);
// Closes the log handle; the next line reopens the file for appending.
void CloseLogFile();
// Takes this copy's log for the LogFile setting configured (its own name,
// or the sibling it moves to while another copy holds that one) without
// writing or emptying it, so that the name can be checked before the first
// line empties it. The file's path; "" when no log can be had, with the
// reason in reason.
std::string ClaimLogFile(const std::string& configured, std::string& reason);
// Lets go of a log taken by ClaimLogFile before anything was written to
// it; a file the claim made is removed.
void ReleaseClaimedLogFile();
// Claims the log as ClaimLogFile does when none of the files a run writes
// beside it (outputsBeside names them for a log's path) is one of its
// inputs: checked by the configured name before the log is opened at all,
// since an input it would be may not even be writable, then by the name
// taken. The log's path; "" with the reason in reason when no log can be
// had, or with the pair named in clash and nothing taken.
std::string ClaimLogOffInputs(const std::string& configured,
                              const std::function<std::vector<RunFile>(const std::string& log)>& outputsBeside,
                              const std::vector<RunFile>& inputs, std::string& clash, std::string& reason);
// The file this copy writes its log to: the LogFile setting, or the name
// it moved to.
const std::string& VerificationLogPath();
// Why a line did not reach that file since the program started (it could
// not be opened, is no regular file, or a write failed); empty while every
// line was written.
const std::string& VerificationLogError();
// The title line, then the matrix one row of four values a line.
void WriteMatrixRows(std::string_view title, const float matrix[16]);
void WriteMatrixRowsDouble(std::string_view title, const double matrix[16]);
