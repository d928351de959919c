// The component lines of the model file: a name, "=", a solid type and its
// numbers, built into a component model of the assembly being defined.
#pragma once

#include <cstdint>
#include <string>

class Assembly;
class Model;
class Solid;
class ModelList;
class StatementWords;

// Turret stations beyond this are refused: no turret has that many.
inline constexpr int kMaxTurretStations = 360;

// Builds the component name of the rest of the statement into current,
// logging what it did. 0 once built or skipped; -2 when the line has no
// type.
// Builds the solid's model, of whichever kind; the solid's own result.
std::int16_t BuildSolidModel(Solid& solid, Model*& model);
std::int16_t AddComponent(Assembly& current, const std::string& name, StatementWords& words,
                          ModelList& fileModels, int unit);
