// Machine model files (".mdl"): a machine tool as a tree of named
// assemblies of primitive solids, placed, coloured and joined by
// statements, one a line. Stock and fixture files, the tool-assembly model
// files and the setup's stock and fixture blocks use the same statements.
// Everything the readers report goes to the output log.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/library_string.h"
#include "foundation/text_file.h"

class Assembly;
class AssemblyList;
class ModelList;

// The statements of one file, at most this many characters a line.
inline constexpr int kModelLineLength = 199;

// The next statement line of file, cut at "//"; lines left empty are passed
// over, a line of blanks is not. A line longer than kModelLineLength, or
// holding a zero byte, is logged and passed over whole. False at the end of
// the file.
bool ReadModelLine(TextFile& file, std::string& line);
// Logs that the file's current line is too long, or holds a zero byte, and
// is passed over.
void LogLongLine(const TextFile& file, int longest);

// A "Unit" statement sets unit to the code of its word, in any case (Inch 0,
// MM 1, CM 2, Meter 3, Feet 4); another word, or none, keeps the unit and
// is reported as damage. False, changing nothing, for a line that is no
// "Unit" statement.
bool ReadUnitStatement(const std::string& line, int& unit);

// Reads the machine file into a new tree, with the standard "Stock" and
// "Fixture" assemblies hung on its table (else its base, else the root).
// 1 with the root; 0 and no root when the file has no "MachineName"; -1
// when it cannot be opened. Assemblies the file never joins to the tree
// are logged and deleted.
std::int16_t ReadMachineModelFile(const String& fileName, Assembly*& root);

// Carries out one statement for the assembly being defined. 1 a keyword
// statement was carried out (or the line names current); 0 a component
// was built or skipped, or a "ToolAxis" outside a turret; -1 a statement
// failed, the log text saying why; -2 a component line without a type.
// Lengths are read in the unit code given. The log text is set in every
// case; the caller writes it with a line end.
std::int16_t ParseAssemblyBlock(Assembly* current, const char* line, Assembly* root,
                                AssemblyList& fileAssemblies, ModelList& fileModels, int unit,
                                String& log);

// Reads a stock (kind 3) or fixture (kind 4) file as a new child of parent,
// named after the file's "StockName" or "FixtureName" with a serial number;
// out is that child, or null. 1, or -1 when the file cannot be opened or
// there is no parent.
std::int16_t ReadComponentFile(const String& name, const String& path, Assembly* parent,
                               Assembly*& out, int kind);

// Writes the tree as a machine file, replacing fileName only once the new
// file is complete. The statements' result, or -1 when it cannot be written.
std::int16_t WriteMachineModelFile(Assembly* root, const String& fileName);
