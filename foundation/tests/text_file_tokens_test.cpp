/*
 * Checks how TextFile splits its current line into words and numbers. Each test reads a line with
 * ReadLine, takes the keyword with FirstToken and then the values with the Next calls, which share
 * one position in the line. The cases cover the two separator sets, exhausted lines, numbers out
 * of range and files tokenized in turn. The last test runs the whole path over damaged input,
 * where the point is that reading ends and stays within the line.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "foundation/text_file.h"
#include "test_support/temp_directory.h"

namespace {

// A text file opened on the given lines, ready for ReadLine.
class LinesFile {
 public:
  // The TextFile constructor only binds the name, so the bytes can be written afterwards, as long
  // as that happens before Open. dir_ is declared ahead of file_ because its path is needed here,
  // and so that the file is destroyed before its directory is removed.
  explicit LinesFile(const std::string& bytes) : file_(dir_.File("lines.txt").c_str()) {
    WriteWholeFile(dir_.File("lines.txt"), bytes);
    EXPECT_NE(file_.Open("r"), nullptr);
  }
  TextFile& operator*() { return file_; }
  TextFile* operator->() { return &file_; }

 private:
  TempDirectory dir_;
  TextFile file_;
};

// A std::string must not be built from a null pointer, so a null text is shown as "<null>" and
// fails the comparison visibly.
std::string Text(const String& s) { return s.CharAt(0) ? s.CharAt(0) : "<null>"; }

}  // namespace

TEST(TextFileTokens, FirstAndNextTokens) {
  // The first token keeps '=' and ')', hence "ToolsDirectory=e:\\cutters" in one piece and
  // "Size)". Later tokens end at those characters as well, and a run such as " = ,, (" counts as
  // one gap, giving no empty tokens. The "\r" of the last case meets the added newline and is read
  // as a CRLF end.
  struct Case {
    const char* line;
    std::vector<std::string> tokens;  // the first token, then the next ones
  } cases[] = {
      {"MachinesDirectory = c:\\m // note", {"MachinesDirectory", "c:\\m"}},
      {"LIMIT(X, -10.5)", {"LIMIT", "X", "-10.5"}},
      {"ToolsDirectory=e:\\cutters", {"ToolsDirectory=e:\\cutters"}},
      {"Size) = ,, (1,2)=(3)", {"Size)", "1", "2", "3"}},
      {"\t  Key\tvalue\r", {"Key", "value"}},
  };
  std::string bytes;
  for (const Case& c : cases) bytes += std::string(c.line) + "\n";
  LinesFile file(bytes);
  for (const Case& c : cases) {
    ASSERT_NE(file->ReadLine(300, true), nullptr) << c.line;
    std::vector<std::string> tokens{Text(file->FirstToken())};
    for (std::string token = Text(file->NextToken()); !token.empty(); token = Text(file->NextToken()))
      tokens.push_back(token);
    EXPECT_EQ(tokens, c.tokens) << c.line;
    // An exhausted line stays exhausted on further calls.
    EXPECT_EQ(Text(file->NextToken()), "") << c.line;
  }
}

TEST(TextFileTokens, EmptyLineAndReadRestartTheSplit) {
  LinesFile file("a b c\nd e\n");
  // Before the first ReadLine the current line is empty.
  EXPECT_EQ(Text(file->FirstToken()), "");
  EXPECT_EQ(Text(file->NextToken()), "");
  file->ReadLine(300, true);
  file->FirstToken();
  file->ReadLine(300, true);
  // The position left behind "a" is reset by ReadLine, so NextToken starts at "d".
  EXPECT_EQ(Text(file->NextToken()), "d");
  EXPECT_EQ(file->ReadLine(300, true), nullptr);
  EXPECT_EQ(Text(file->FirstToken()), "");
}

TEST(TextFileTokens, Numbers) {
  LinesFile file("N 42 -7 12.9 x 99999999999 -99999999999\nF -10.5 1e3 nan inf 0x10 1e999 2.5mm\n");
  file->ReadLine(300, true);
  file->FirstToken();
  // "12.9" stops at the point, "x" has no digits, and the two long numbers are held at the limits
  // of int. The final 0 comes from the exhausted line.
  for (int expected : {42, -7, 12, 0, INT_MAX, INT_MIN, 0}) EXPECT_EQ(file->NextInt(), expected);
  file->ReadLine(300, true);
  file->FirstToken();
  // "nan", "inf" and "1e999" are not finite decimals and give 0; "0x10" gives its leading 0, and
  // "2.5mm" its leading 2.5.
  for (double expected : {-10.5, 1000.0, 0.0, 0.0, 0.0, 0.0, 2.5, 0.0}) EXPECT_DOUBLE_EQ(file->NextFloat(), expected);
}

TEST(TextFileTokens, NextNumberOrName) {
  LinesFile file("ToolColor 5 1e39 -5 .5 Red\n");
  file->ReadLine(300, true);
  file->FirstToken();
  struct Case {
    bool number;
    float value;
    // 1e39 is a valid double but too large for a float, so it still counts as a number with value
    // 0. "-5" and ".5" do not start with a digit and therefore come back as names.
    const char* name;
  } cases[] = {{true, 5.0f, ""}, {true, 0.0f, ""}, {false, 0.0f, "-5"}, {false, 0.0f, ".5"}, {false, 0.0f, "Red"},
               {false, 0.0f, ""}};
  for (const Case& c : cases) {
    float value = 0.0f;
    String name("");
    EXPECT_EQ(file->NextNumberOrName(value, name), c.number) << c.name;
    EXPECT_EQ(value, c.value) << c.name;
    EXPECT_EQ(Text(name), c.name);
  }
}

TEST(TextFileTokens, FilesTokenizedInTurnKeepTheirOwnPlace) {
  LinesFile first("Axis X Y Z\n");
  LinesFile second("Tool 1 2 3\n");
  first->ReadLine(300, true);
  second->ReadLine(300, true);
  EXPECT_EQ(Text(first->FirstToken()), "Axis");
  EXPECT_EQ(Text(second->FirstToken()), "Tool");
  EXPECT_EQ(Text(first->NextToken()), "X");
  EXPECT_EQ(second->NextInt(), 1);
  EXPECT_EQ(Text(first->NextToken()), "Y");
  EXPECT_DOUBLE_EQ(second->NextFloat(), 2.0);
}

// Prefixes of a file, and the file with one byte flipped, read and tokenize
// without touching memory outside the line.
TEST(TextFileTokens, DamagedFilesReadCleanly) {
  std::string valid = "Axis(X, 1.5) = (2, 3) // c\r\n\t\r\n" + std::string(320, ',') + "Long" + std::string(300, 'v') +
                      "\nTool 1e3 nan\r";
  // The explicit length 9 keeps the zero byte and what follows it; without it the string would end
  // at "Nul".
  valid += std::string("Nul\0Byte\n", 9);
  std::vector<std::string> damaged;
  // Lengths start at 0, so the empty file is among the cases.
  for (std::size_t length = 0; length <= valid.size(); length += 5) damaged.push_back(valid.substr(0, length));
  for (std::size_t at = 0; at < valid.size(); at += 17) {
    damaged.push_back(valid);
    damaged.back()[at] = static_cast<char>(damaged.back()[at] ^ 0xFF);
  }
  TempDirectory dir;
  for (const std::string& bytes : damaged) {
    WriteWholeFile(dir.File("damaged.txt"), bytes);
    TextFile file(dir.File("damaged.txt").c_str());
    ASSERT_NE(file.Open("r"), nullptr);
    while (const char* line = file.ReadLine(300, true)) {
      ASSERT_LT(std::string(line).size(), 300u);
      float value;
      String name;
      // A round takes up to four tokens, and the loop ends at the first empty one.
      for (file.FirstToken(); file.NextToken().Length() > 0;) {
        file.NextFloat();
        file.NextInt();
        file.NextNumberOrName(value, name);
      }
    }
    EXPECT_TRUE(file.IsEof());
  }
}
