// A plain-text listing of the toolpath and the solids list: tool groups
// with their cutters, motions with their recorded state, and primitives.
// The same toolpath always gives the same text.
#pragma once

#include <string>

std::string ToolpathListing();
