// An ASCII STL file read as a solid of the modeller.
#include <memory>

#include "fuzz/fuzz_input.h"
#include "modeller/model.h"
#include "modeller/stl_solid.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = FuzzInputFile(data, size, "part.stl");
  auto* solid = new StlSolid("Part", path.c_str(), 1);
  Model* model = nullptr;
  solid->BuildModel(model);
  if (model != nullptr)
    delete model;  // owns the solid
  else
    delete solid;
  return 0;
}
