// The program's one G-code job: the verification document makes it and
// points this at it while it lives; the job code and the program runner's
// emulator read it.
#pragma once

class GcodeJob;

extern GcodeJob* currentGcodeJob;
