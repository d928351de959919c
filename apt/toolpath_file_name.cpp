/*
 * Splits a program's path into the engine's name fields and derives the companion file names from
 * its base name.
 */
#include "apt/toolpath_file_name.h"

#include "engine/engine_state.h"

namespace {

// ".wip" of "*.wip": a mask's extension with its dot.
std::string MaskExtension(const std::string& mask) {
  std::size_t dot = mask.rfind('.');
  // The dot stays, so the result can be put straight behind a base name.
  return dot == std::string::npos ? std::string() : mask.substr(dot);
}

}  // namespace

void SplitToolpathFileName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = path.rfind('.');
  // A dot in a directory name is no extension: "/a.b/prog" has the base name "prog" and none.
  if (dot != std::string::npos && dot < nameStart) dot = std::string::npos;
  const std::size_t nameEnd = dot == std::string::npos ? path.size() : dot;

  // "/jobs/part.apt" gives "/jobs/", "part" and "apt". The directory keeps its slash, or is empty
  // for a bare name, and the extension loses its dot.
  ncEngine.programDirectory = path.substr(0, nameStart);
  ncEngine.programBaseName = path.substr(nameStart, nameEnd - nameStart);
  ncEngine.programExtension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  ncEngine.programWipName = ncEngine.programBaseName + MaskExtension(kNcWipMask);
  ncEngine.programPlaybackName = ncEngine.programBaseName + MaskExtension(kNcPlaybackMask);
}
