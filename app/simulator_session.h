// The machine simulation's session: its directories, profile sections,
// logs, tool libraries and machine setup, from start-up to exit.
#pragma once

// Non-zero on success; start-up fails otherwise.
int StartSimulatorSession();
void EndSimulatorSession();
