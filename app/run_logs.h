// The logs of a window started with "-RUN", kept off the files its run
// reads as a headless run keeps its own: a job whose program is named
// kolbrane.out or session.log would otherwise be emptied by the log and
// converted from the log's text.
#pragma once

#include <string>
#include <vector>

#include "foundation/same_file.h"

// The files a run of the command line's file reads: the file, and for a
// job file those it names, each by its whole path from the current folder.
std::vector<RunFile> CommandLineRunInputs(const std::string& fileName);

// Takes the run's verification log (the LogFile setting configured, or the
// sibling it moves to while another copy holds that one) when none of the
// logs the run writes beside it is one of the inputs: the verification
// log, its machine error log NAME.err, the session's output log and the
// conversion log. The machine error log's path; "" when no log could be
// had (the session's error log then stands). When a log is an input,
// nothing is taken or written: "" with both files named in clash.
std::string ClaimRunLogs(const std::string& configured, const std::vector<RunFile>& inputs, std::string& clash);
