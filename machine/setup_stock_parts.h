// The verifier's stock and fixtures put on the machine: each box, cylinder
// or STL solid of the engine's solids list becomes a model of the machine's
// "Stock" or "Fixture" assembly, which replace the ones the machine had and
// hang from its table (or its base when it has none).
#pragma once

#include <cstdint>

class Assembly;
struct pslist;

// stlUnit: the unit of STL files, 0 inch or 1 millimetre. Solids that are
// neither stock nor fixture, and solids that cannot be built, are left out.
void ReplaceStockAndFixtureParts(Assembly& machineAssembly, const pslist* solids, std::int32_t stlUnit);
