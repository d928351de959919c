// File names met inside data files, which were written with "\" between
// directories and without regard to the case of the names on disk.
#pragma once

#include <string>

// The name with every "\" made "/". When no file of that name exists, the
// entry of the same directory whose name matches without regard to case
// takes its place; when none does, the name with "/" is returned.
std::string ResolveDataFileName(const std::string& name);
