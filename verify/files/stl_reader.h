// Reads stock and fixture solids from STL ("SLA") files, binary or ASCII:
// every triangle becomes one face of a new node at the head of the solids
// list, marked as made by the user.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// Reads the file as the given solid type (1 stock, 4 fixture). Points are
// multiplied as row vectors by the optional 4 x 4 transform, normals by
// its rotation part. Outcomes are reported in the status line or the log.
void ReadStlFile(const std::string& path, std::uint16_t solidType, const float* transform);

// Reads one little-endian u32; false at the end of the file.
bool ReadStlTriangleCount(std::FILE* file, std::uint32_t& count);
