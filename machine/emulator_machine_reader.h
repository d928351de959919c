// The machines the G-code emulator attaches: a model file read into a tree
// and a machine made of its axis assemblies, whose kinematics place the
// tool on the table.
#pragma once

// Installs the reader into the emulator; the session does so at its start.
void InstallEmulatorMachineReader();
