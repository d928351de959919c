#include "app/conversion_log.h"

#include <fstream>

int CountConversionProblems(const std::string& logPath) {
  std::ifstream log(logPath, std::ios::binary);
  int problems = 0;
  std::string line;
  while (std::getline(log, line))
    if (line.rfind("Error", 0) == 0) ++problems;
  return problems;
}
