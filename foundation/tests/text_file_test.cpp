/*
 * Checks reading, writing and status reporting of TextFile against real files. The usual path is
 * to write exact bytes into a temporary directory, open them through TextFile, and compare the
 * lines, flags and return codes with expected values. LinesOf wraps that path for tests that need
 * just the text, while the tests of line flags and of the end of the file keep the TextFile in
 * hand, since its flags describe the latest read and must be queried before the next one.
 */
#include "foundation/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/string_list.h"
#include "test_support/temp_directory.h"

namespace {

// Every line ReadLine returns until the end of the file.
std::vector<std::string> AllLines(TextFile& file, int size, bool skip) {
  std::vector<std::string> lines;
  while (const char* line = file.ReadLine(size, skip)) lines.push_back(line);
  return lines;
}

// Each line is copied into a std::string as it is read, so the result outlives both the TextFile
// and the directory.
std::vector<std::string> LinesOf(const std::string& bytes, int size, bool skip) {
  TempDirectory dir;
  WriteWholeFile(dir.File("in.txt"), bytes);
  TextFile file(dir.File("in.txt").c_str());
  EXPECT_NE(file.Open("r"), nullptr);
  return AllLines(file, size, skip);
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(TextFile, SkipDropsCommentsAndBlankLines) {
  // The cut falls exactly at the slashes, so the blank before "// note" survives in the expected
  // text. The "//\r\n" line is empty after the cut and is dropped like the blank ones, and the
  // last line counts although no newline ends it.
  Lines lines = LinesOf(
      "  // only a comment\n"
      " \t \n"
      "\n"
      "MachinesDirectory = c:\\m // note\n"
      "Axis X\r\n"
      "//\r\n"
      "last line",
      300, true);
  EXPECT_EQ(lines, (Lines{"MachinesDirectory = c:\\m ", "Axis X", "last line"}));
}

TEST(TextFile, RawLinesKeepTheirNewlineAndReadCrLfAsLf) {
  // A carriage return goes when a newline or the end of the file follows it, as in "c\r"; the next
  // check shows that one inside a line stays.
  EXPECT_EQ(LinesOf("a\nb\r\n\r\nc\r", 300, false), (Lines{"a\n", "b\n", "\n", "c"}));
  EXPECT_EQ(LinesOf("a\rb\n", 300, false), (Lines{"a\rb\n"}));
  // The line end falls just past a full buffer.
  std::string longLine(298, 'x');
  // Size 300 leaves room for 299 characters: the 298 x's and the carriage return. The newline is
  // still unread at that point, yet the pair must come back as a single newline and not spill into
  // a line of its own.
  EXPECT_EQ(LinesOf(longLine + "\r\nnext\n", 300, false), (Lines{longLine + "\n", "next\n"}));
}

TEST(TextFile, LinesNeverOverrunTheBuffer) {
  std::string longLine(1000, 'y');
  // Sizes 0 and 1 are raised to 2 and 100000 is lowered to 300, so no piece exceeds 299
  // characters, and even the smallest size moves forward by one character per read.
  for (int size : {0, 1, 2, 50, 300, 100000}) {
    Lines pieces = LinesOf(longLine + "\n", size, false);
    std::string joined;
    for (const std::string& piece : pieces) {
      EXPECT_LE(piece.size(), 299u) << size;
      joined += piece;
    }
    // Joined again, the pieces must equal the input, so a cut neither loses nor repeats a
    // character.
    EXPECT_EQ(joined, longLine + "\n") << size;
  }
}

TEST(TextFile, LinesCutByTheBufferAreNotWhole) {
  const std::string piece(9, 'x');  // fills a buffer of size 10
  // With size 10 a read returns at most nine characters. A piece that exactly fills the buffer is
  // whole if a line end or the end of the file comes next. For piece + "ab\nnext\n" the reads give
  // the nine x's (cut), "ab" (the rest, so not whole either) and "next" (whole).
  struct Case {
    std::string bytes;
    std::vector<bool> whole;  // per line returned
  } cases[] = {
      {"short\nlast", {true, true}},
      {piece + "\nnext\n", {true, true}},
      {piece + "\r\nnext\n", {true, true}},
      {piece, {true}},
      {piece + "ab\nnext\n", {false, false, true}},
      {piece + piece + "\nnext", {false, false, true}},
      {piece + "ab\r" + "\r\n", {false, false}},
      {piece + "  \t\nnext\n", {false, true}},  // the blank rest is skipped
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    WriteWholeFile(dir.File("in.txt"), c.bytes);
    TextFile file(dir.File("in.txt").c_str());
    ASSERT_NE(file.Open("r"), nullptr);
    std::vector<bool> whole;
    while (file.ReadLine(10, true)) whole.push_back(file.LineIsWhole());
    EXPECT_EQ(whole, c.whole) << c.bytes;
  }
}

// A zero byte makes its line not whole and is told apart from a long line;
// the line after it is whole, and a line of nothing before the zero byte
// still comes back with skip.
TEST(TextFile, ALineWithAZeroByteIsNotWhole) {
  using namespace std::string_literals;
  // The zero-byte flag belongs to the returned piece, not to the whole line. In the last case 22
  // characters precede the newline and come back as 9, 9 and 4: only the first piece holds the
  // zero byte, and the other two are merely parts of a long line. The s suffix keeps the bytes
  // after "\0" in the string.
  struct Case {
    std::string bytes;
    std::vector<std::pair<bool, bool>> wholeAndZero;  // per line returned
  } cases[] = {
      {"a\0b\nnext\n"s, {{false, true}, {true, false}}},
      {"\0Block\r\nnext"s, {{false, true}, {true, false}}},
      {"  \0\n"s, {{false, true}}},
      {"x\0"s + std::string(20, 'y') + "\nnext\n", {{false, true}, {false, false}, {false, false}, {true, false}}},
  };
  TempDirectory dir;
  for (const Case& c : cases) {
    WriteWholeFile(dir.File("in.txt"), c.bytes);
    TextFile file(dir.File("in.txt").c_str());
    ASSERT_NE(file.Open("r"), nullptr);
    std::vector<std::pair<bool, bool>> seen;
    while (file.ReadLine(10, true)) seen.emplace_back(file.LineIsWhole(), file.LineHasZeroByte());
    EXPECT_EQ(seen, c.wholeAndZero) << c.bytes.size();
  }
}

TEST(TextFile, EndOfFileAndLineCount) {
  TempDirectory dir;
  WriteWholeFile(dir.File("in.txt"), "// header\n\nvalue 1\nvalue 2");
  TextFile file(dir.File("in.txt").c_str());
  // Reading before Open gives null.
  EXPECT_EQ(file.ReadLine(300, true), nullptr);
  ASSERT_NE(file.Open("r"), nullptr);
  EXPECT_EQ(file.GetStatus(), 1);
  EXPECT_STREQ(file.ReadLine(300, true), "value 1");
  EXPECT_EQ(file.GetLineCount(), 3);
  EXPECT_STREQ(file.ReadLine(300, true), "value 2");
  // Returning an unterminated last line does not set the end flag; only the next read, which finds
  // nothing, does. That read adds no line to the count.
  EXPECT_FALSE(file.IsEof());
  EXPECT_EQ(file.ReadLine(300, true), nullptr);
  EXPECT_TRUE(file.IsEof());
  EXPECT_EQ(file.GetLineCount(), 4);
  file.Close();
  EXPECT_EQ(file.GetStatus(), 0);
}

TEST(TextFile, FailedOpen) {
  TempDirectory dir;
  // The directory "missing" does not exist, so the name cannot be opened for reading or writing.
  TextFile file(dir.File("missing/x.txt").c_str());
  EXPECT_EQ(file.Open("r"), nullptr);
  EXPECT_EQ(file.GetStatus(), -1);
  EXPECT_EQ(TextFile().Open("r"), nullptr);
  StringList list;
  EXPECT_EQ(file.ReadLines(list), -1);
  EXPECT_EQ(file.WriteLines(list), -1);
}

TEST(TextFile, ReadLinesAndWriteLinesRoundTrip) {
  TempDirectory dir;
  // The 700 z's exceed what one read can return, so the round trip also covers a line longer than
  // the buffer, besides an empty line, a comment and a missing final newline.
  std::string bytes = "first\n\n// comment\n" + std::string(700, 'z') + "\nno newline";
  WriteWholeFile(dir.File("in.txt"), bytes);
  StringList list;
  // This entry must be gone after ReadLines, which replaces the list and does not append to it.
  list.AddTail(new ListNode(new String("old line\n")));
  TextFile in(dir.File("in.txt").c_str());
  EXPECT_EQ(in.ReadLines(list), 1);
  EXPECT_TRUE(*static_cast<String*>(list.head->item) == "first\n");
  EXPECT_EQ(in.GetStatus(), 0);

  TextFile out(dir.File("out.txt").c_str());
  EXPECT_EQ(out.WriteLines(list), 1);
  EXPECT_EQ(list.current, list.tail);
  EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), bytes);
}

TEST(TextFile, WriteLinesOfAnEmptyListLeavesAnEmptyFile) {
  TempDirectory dir;
  WriteWholeFile(dir.File("out.txt"), "old");
  StringList list;
  TextFile out(dir.File("out.txt").c_str());
  // The file is still opened for writing, so its old content is lost even though the result is -2.
  EXPECT_EQ(out.WriteLines(list), -2);
  EXPECT_EQ(ReadWholeFile(dir.File("out.txt")), "");
}

TEST(TextFile, WriteLinesReportsALostWrite) {
  // On Linux /dev/full opens normally but fails writes for lack of space. With buffered output the
  // failure may show only at the flush or close, so WriteLines must report that too.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  StringList list;
  list.AddTail(new ListNode(new String("line\n")));
  TextFile full("/dev/full");
  EXPECT_EQ(full.WriteLines(list), -1);
}

TEST(TextFile, GeneratedHeader) {
  TempDirectory dir;
  TextFile file(dir.File("gen.def").c_str());
  // On a file that is not open the call still returns 1, so the result does not tell whether a
  // header was written.
  EXPECT_EQ(file.WriteGeneratedHeader(), 1);
  ASSERT_NE(file.Open("w"), nullptr);
  EXPECT_EQ(file.WriteGeneratedHeader(), 1);
  file.Close();
  std::string text = ReadWholeFile(dir.File("gen.def"));
  // The first line is only checked to be a comment; everything after it is compared exactly.
  std::size_t firstEnd = text.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_EQ(text.substr(0, 3), "// ");
  EXPECT_EQ(text.substr(firstEnd + 1), "// File generated by Gantrove. Version 1.5\n\n");
}
