// The batch run: the toolpath files of a batch file, one after the other.
#pragma once

// Runs the next entry of the batch file, or, at its end, ends the batch.
void RunNextBatchEntry();
