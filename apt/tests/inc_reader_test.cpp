#include "apt/inc_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "apt/inc_translator.h"
#include "engine/solids_list.h"
#include "support/inc_writer.h"
#include "support/reader_fixture.h"
#include "test_support/damaged_bytes.h"

namespace {

using namespace inc;
using Lines = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

const Lines kRapid = {"RAPID", "GOTO / 1.000000, 2.000000, 3.000000"};

TEST(IncReader, ListsTheHeaderOnStandardOutput) {
  struct Case {
    std::uint16_t version;
    const char* listing;
  } cases[] = {
      {302,
       " Version : 302\n Author  : A. Programmer\n Title   : Pocket\n"
       "Serial number     : SN-12345\nVOZIDUD version   : V7.2\nStart of *.INC file\n"},
      {301, " Version : 301\n Author  : A. Programmer\n Title   : Pocket\nStart of *.INC file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    std::string path = IncFileWriter().Header(c.version).Save("header.inc");
    IncHeaderCheck check;
    CaptureStdout();
    std::FILE* file = IncOpenFile(path, &check);
    std::string listing = GetCapturedStdout();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(listing, c.listing);
    EXPECT_EQ(check, IncHeaderCheck::kAccepted);
    std::string line;
    EXPECT_EQ(IncNextAptLine(file, line), -1);
    std::fclose(file);
  }
}

TEST(IncReader, FullWidthTextFieldsEndAtTheField) {
  std::string path = IncFileWriter()
                         .Header(302, kIncMagic, std::string(32, 'a'), "12345678",
                                 "VERSION-TEXT", std::string(38, 't'))
                         .Save("wide.inc");
  CaptureStdout();
  std::FILE* file = IncOpenFile(path);
  std::string listing = GetCapturedStdout();
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_NE(listing.find(" Author  : " + std::string(32, 'a') + "\n"), std::string::npos);
  EXPECT_NE(listing.find(" Title   : " + std::string(38, 't') + "\n"), std::string::npos);
  EXPECT_NE(listing.find("Serial number     : 12345678\nVOZIDUD version   : VERSION-TEXT\n"),
            std::string::npos);
}

TEST(IncReader, BadHeadersAreToldAndTranslationGoesOnAfterThem) {
  struct Case {
    const char* name;
    std::vector<unsigned char> header;
    const char* message;
    IncHeaderCheck check;
  } cases[] = {
      {"bad magic", IncFileWriter().Header(302, 0x1234).bytes, "Bad format in inc file.\n",
       IncHeaderCheck::kBadFormat},
      {"old version", IncFileWriter().Header(300).bytes, "OLD version of INC file.\n",
       IncHeaderCheck::kOldVersion},
      {"short header", std::vector<unsigned char>(50, 0), "Bad format in inc file.\n",
       IncHeaderCheck::kBadFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Feed moves at rate A give no line until a clearance block ends.
    IncFileWriter writer;
    writer.Append(c.header).Add(
        {FeedRate(204, 2), Move(1, {1, 0, 0}), Marker(80), Move(1, {2, 0, 0})});
    std::string path = writer.Save("bad-header.inc");
    IncHeaderCheck check = IncHeaderCheck::kAccepted;
    CaptureStdout();
    std::FILE* file = IncOpenFile(path, &check);
    std::string listing = GetCapturedStdout();
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(listing, c.message);
    EXPECT_EQ(check, c.check);
    if (c.header.size() == kIncHeaderSize) {
      EXPECT_EQ(IncAptLines(path),
                (Lines{"FEDRAT / 2.000000, IPM", "GOTO / 2.000000, 0.000000, 0.000000"}));
    }
  }
}

TEST(IncReader, MissingFileGivesNoFile) {
  EXPECT_EQ(IncOpenFile((IncFileWriter::ScratchDirectory() / "missing.inc").string()), nullptr);
}

TEST(IncReader, SkipsRecordsWithoutTranslationByTheirSize) {
  IncTestRecord unknown8 = {8, IncBody().Zeros(6)};
  IncTestRecord unknown30 = {30, IncBody().Zeros(0)};
  // A text record whose bytes look like a rapid move: skipped whole.
  IncTestRecord text = {210, IncBody().Int(0, 1).Int(6, 1).F32s({9, 9, 9}).Zeros(66)};
  // Fixed-size records take the table's size whatever their length byte says.
  IncTestRecord unused4 = {4, IncBody().Zeros(40), 0};
  IncTestRecord unused221 = {221, IncBody().Zeros(190), 3};
  IncTestRecord unused207 = {207, IncBody().Zeros(52), 255};
  ASSERT_EQ(text.body.bytes.size(), 80u);
  Lines lines = IncTranslate({unknown8, Move(0, {1, 2, 3}), unknown30, text, unused4, unused221,
                              unused207, {10, IncBody().Zeros(510)}, Marker(80),
                              ClearanceStart(5), Marker(220), Marker(222), Marker(255),
                              {212, IncBody().Zeros(12)}, {84, IncBody().Zeros(42)},
                              {5, IncBody().Zeros(20)}, Move(0, {1, 2, 3})});
  EXPECT_EQ(lines, (Lines{"RAPID", "GOTO / 1.000000, 2.000000, 3.000000", "RAPID",
                          "GOTO / 1.000000, 2.000000, 3.000000"}));
}

TEST(IncReader, HandsOutTheLinesOfARecordBeforeReadingTheNext) {
  std::string path = IncFileWriter()
                         .Header()
                         .Add({ToolChange(3, 1200, 1, 0), Marker(220), Move(0, {1, 2, 3})})
                         .Save("pump.inc");
  std::FILE* file = IncOpenFile(path);
  ASSERT_NE(file, nullptr);
  const long afterToolChange = static_cast<long>(kIncHeaderSize) + 2 + 36;
  std::string line;
  for (const char* expected : {"UNITS/ INCHES", "SPINDL/ RPM, 1200 ", "COOLNT/\t FLOOD",
                               "LOADTL / 3"}) {
    ASSERT_EQ(IncNextAptLine(file, line), 1);
    EXPECT_EQ(line, expected);
    EXPECT_EQ(std::ftell(file), afterToolChange);
  }
  // The marker gives no line: the same call goes on to the rapid.
  for (const std::string& expected : kRapid) {
    ASSERT_EQ(IncNextAptLine(file, line), 1);
    EXPECT_EQ(line, expected);
  }
  EXPECT_EQ(IncNextAptLine(file, line), -1);
  std::fclose(file);
}

// A file with records of most kinds, for the damage tests.
IncFileWriter SampleFile() {
  IncFileWriter writer;
  writer.Header().Add({ToolChange(2, 3000, 1, 0x04), Cutter(1, 5), FeedRate(204, 300),
                       Move(0, {10, 0, 5}), Move(1, {10, 0, -1}),
                       Arc(3, {0, 0, -1}, {0, 0, 1}, {0, 10, -1}), ClearanceStart(5),
                       Hole({20, 20, 0}, 8), Marker(80), WorldShift(100, 0, 0),
                       AxisMove(101, {1, 2, 3}, {0, 1, 1}), AxisHole({0, 0, 0}, 4, {0, 0, 1}),
                       Insert(0.5f, 0.03f, 80, 4), Move(11, {0, 0, 50})});
  return writer;
}

// Every prefix of a file: the records read whole give their lines, and a
// prefix that ends inside a record (after its type byte, its length byte or
// part of its body) is told as that record, by its type and offset; one
// that ends right after a record reads as a whole file.
TEST(IncReader, ARecordCutShortIsRefusedByItsTypeAndOffset) {
  IncFileWriter full = SampleFile();
  const Lines all = IncAptLines(full.Save("full.inc"));
  ASSERT_GT(all.size(), 20u);
  CaptureStdout();
  for (std::size_t size = kIncHeaderSize; size <= full.bytes.size(); ++size) {
    SCOPED_TRACE(size);
    std::vector<unsigned char> prefix(full.bytes.begin(), full.bytes.begin() + size);
    Lines lines = IncAptLines(IncFileWriter::SaveBytes("prefix.inc", prefix), false);
    const auto next = std::lower_bound(full.recordStarts.begin(), full.recordStarts.end(), size);
    const bool atRecordEnd = size == full.bytes.size() || (next != full.recordStarts.end() && *next == size);
    if (!atRecordEnd) {
      ASSERT_FALSE(lines.empty());
      const std::size_t cutRecord = *(next - 1);
      EXPECT_EQ(lines.back(), "refused: INC record type " + std::to_string(full.bytes[cutRecord]) + " at byte " +
                                  std::to_string(cutRecord) + ": cut short by the end of the file");
      lines.pop_back();
    }
    ASSERT_LE(lines.size(), all.size());
    EXPECT_TRUE(std::equal(lines.begin(), lines.end(), all.begin()));
    if (size == full.bytes.size()) EXPECT_EQ(lines, all);
  }
  GetCapturedStdout();
}

// A damaged record's lines carry its values to the reader, which refuses
// them: no value that is no number, or beyond the coordinates' bound,
// reaches the toolpath.
TEST_F(ReaderTest, DamagedIncFilesNeverPutNonNumbersIntoTheToolpath) {
  IncFileWriter full = SampleFile();
  CaptureStdout();
  ForEachFlippedByte(
      full.bytes,
      [this](const std::vector<unsigned char>& damaged) {
        InitReaderTables();
        std::string path = IncFileWriter::SaveBytes("flip.inc", damaged);
        for (const std::string& line : IncAptLines(path, false)) Line(line);
        for (const ClMotion* motion : AllMotions())
          for (const float value : motion->tip) ASSERT_LE(std::fabs(value), kNcLargestSolidValue);
      },
      kIncHeaderSize, full.bytes.size(), {0xFF, 0x80, 0x7F});
  GetCapturedStdout();
}

}  // namespace
