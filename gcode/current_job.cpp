/*
 * Defines the shared job pointer, null until a job is set.
 */
#include "gcode/current_job.h"

GcodeJob* currentGcodeJob = nullptr;
