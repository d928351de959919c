#include "graphics/graphics_context.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/main_frame.h"
#include "app/log_text_view.h"
#include "app/main_frame_menu.h"
#include "app/tests/support/shell_fixture.h"
#include "app/verification_document.h"
#include "engine/solids_list.h"
#include "engine/verification_log.h"
#include "gcode/gcode_job.h"
#include "machine/machine_setup.h"
#include "machine/program_runner.h"
#include "platform/dialog.h"
#include "platform/dialog_script.h"
#include "platform/file_dialog.h"

namespace {

// A rapid move plunges into the stock at N40; the program ends at N70.
constexpr const char* kProgram =
    "%\nN10 G21 G90\nN20 T1 M6\nN30 G0 X20 Y15 Z5\nN40 G0 Z-1\nN50 G1 X30 F300\nN60 G0 Z10\nN70 M30\n";

class GcodeRoadTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The NC Job Data sheet is confirmed unless a test says otherwise.
    SetDialogHandler([this](DialogDriver& user) {
      sheets.push_back(user.Caption());
      if (confirmSheet) user.Click(kDlgOk);
    });
  }
  void TearDown() override {
    SetDialogHandler({});
    ShellTest::TearDown();
  }
  std::string WriteText(const std::string& name, const std::string& text) {
    directory.Write(name, ToBytes(text));
    return directory.File(name);
  }
  // The program and a job file naming it, with a 6 mm cutter and a stock box.
  std::string WriteJob(const std::string& name, const std::string& records = "StockBox\t0\t0\t-5\t40\t30\t0 \n") {
    WriteText("part.nc", kProgram);
    return WriteText(
        name, "Gcodefile\t" + directory.File("part.nc") + "\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\n" + records);
  }
  bool SaveJobEnabled() { return Frame().UpdateCommand(kCmdSaveJob).Enabled(); }
  static int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
  }

  // What the log window shows.
  std::string LogText() {
    return dynamic_cast<CTextView&>(*Frame().LogDocument()->Views().front()).Text();
  }

  bool confirmSheet = true;
  std::vector<std::string> sheets;
};

TEST_F(GcodeRoadTest, AProgramIsConfirmedInTheSheetAndItsClFileBesideItIsRead) {
  const std::string program = WriteText("p1.nc", kProgram);
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(program), nullptr);

  EXPECT_EQ(sheets, std::vector<std::string>{"NC Job Data"});
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Document().InputKind(), kInputGcodeOrJob);
  EXPECT_EQ(Document().JobFileName(), directory.File("p1.job"));
  EXPECT_EQ(ncEngine.programPath, directory.File("p1.cl"));
  EXPECT_NE(directory.Read("p1.cl").find("40 GOTO / 20, 15, -1"), std::string::npos);
  // The conversion the verifier read took the CL file's name.
  for (const auto& entry : std::filesystem::directory_iterator(directory.Path()))
    EXPECT_EQ(entry.path().filename().string().rfind("p1.cl.", 0), std::string::npos) << entry.path();
  EXPECT_NE(ncEngine.toolpath, nullptr);
  EXPECT_TRUE(SaveJobEnabled());
  ncEngine.engineMode = kNcModePlayback;
  EXPECT_FALSE(SaveJobEnabled());
}

// Posts and controls name their programs otherwise than ".nc": each opens as
// G-code, its job and CL file named without the whole extension.
TEST_F(GcodeRoadTest, ProgramsUnderTheirUsualNamesOpenAsGcode) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const std::string name : {"p2", "p3", "p4", "p5"}) {
    const std::string extension = name == "p2" ? ".ngc" : name == "p3" ? ".TAP" : name == "p4" ? ".gcode" : ".cnc";
    const std::string program = WriteText(name + extension, kProgram);
    ASSERT_NE(application->OpenDocumentFile(program), nullptr) << program;
    EXPECT_EQ(Document().InputKind(), kInputGcodeOrJob) << program;
    EXPECT_EQ(Document().JobFileName(), directory.File(name + ".job")) << program;
    EXPECT_EQ(ncEngine.programPath, directory.File(name + ".cl")) << program;
    EXPECT_NE(directory.Read(name + ".cl").find("40 GOTO / 20, 15, -1"), std::string::npos) << program;
  }
}

TEST_F(GcodeRoadTest, ACancelledSheetFailsTheOpenSilently) {
  const std::string program = WriteText("p1.nc", kProgram);
  ASSERT_TRUE(Start({"-NOBARS"}));
  confirmSheet = false;
  EXPECT_EQ(application->OpenDocumentFile(program), nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Document().Title(), "NcProgram");
  EXPECT_FALSE(std::ifstream(directory.File("p1.cl")).is_open());
}

TEST_F(GcodeRoadTest, AProgramOrJobThatCannotBeConvertedGetsItsMessage) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  struct Case {
    std::string path;
    std::string message;
    unsigned style = kMbOk | kMbIconStop;
  };
  std::filesystem::create_directory(directory.File("folder.nc"));
  std::filesystem::create_directory(directory.File("blocked.cl"));
  const Case cases[] = {
      {WriteText("lost.job", "Gcodefile\t" + directory.File("missing.nc") + "\n"),
       "Error: Unable to open file: " + directory.File("missing.nc") + ": No such file or directory\n Process aborted"},
      // A relative name is the job's own folder's, named in full.
      {WriteText("lost-beside.job", "Gcodefile\tabsent.nc\n"),
       "Error: Unable to open file: " + directory.File("absent.nc") + ": No such file or directory\n Process aborted"},
      {WriteText("blocked.nc", kProgram),
       "Error: Unable to create file: " + directory.File("blocked.cl") + ": Is a directory\n Process aborted"},
      // A binary program is named as the program, with the reason.
      {WriteText("binary.nc", std::string("\x7f" "ELF\0\0\0\0\0\0\0\0", 12)),
       "Error: Unable to open file: " + directory.File("binary.nc") + ": Holds binary (non-text) data\n Process aborted"},
      {WriteText("empty.job", "UseM06\tYes\n"),
       "Error: Unable to open Job file: " + directory.File("empty.job") + "\n Process aborted"},
      // A controller the job names is never swapped for the built-in one.
      {WriteText("lathe.job", "Gcodefile\t" + WriteText("lathe.nc", kProgram) + "\nControllerFile\t" +
                                  directory.File("dia.qvn") + "\n"),
       "Error: Unable to read controller file: " + directory.File("dia.qvn") +
           ": No such file or directory\n Process aborted"},
      {WriteText("blank.job", "Gcodefile\t" + directory.File("lathe.nc") + "\nControllerFile\t" +
                                  WriteText("blank.qvn", "") + "\n"),
       "Error: Unable to read controller file: " + directory.File("blank.qvn") + ": is empty\n Process aborted"},
      // No regular file is opened as a program at all.
      {directory.File("folder.nc"), "Failed to open document.\n" + directory.File("folder.nc") + ": Is a directory",
       kMbOk | kMbIconExclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    boxes.shown.clear();
    EXPECT_EQ(application->OpenDocumentFile(c.path), nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, c.message);
    EXPECT_EQ(boxes.shown[0].style, c.style);
    EXPECT_EQ(Document().InputKind(), kInputNone);
    EXPECT_FALSE(SaveJobEnabled());
  }
}

// A job that names the standard controller file needs it as any named
// one: the built-in controller stands only for a job that names none.
TEST_F(GcodeRoadTest, AJobNamingTheStandardControllerIsRefusedWithoutIt) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string job =
      WriteText("standard.job", "Gcodefile\t" + WriteText("standard.nc", kProgram) + "\nControllerFile\tISO.QVN\n");
  ASSERT_FALSE(std::filesystem::exists("ISO.QVN"));
  EXPECT_EQ(application->OpenDocumentFile(job), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Error: Unable to read controller file: " +
                                     std::filesystem::absolute("ISO.QVN").string() +
                                     ": No such file or directory\n Process aborted");
}

TEST_F(GcodeRoadTest, AConversionWithProblemsSaysSoAndOffersItsLog) {
  std::string noise(600, '\x01');
  for (std::size_t i = 0; i < noise.size(); i += 7) noise[i] = '\n';
  const std::string program = WriteText("noise.nc", noise);
  ASSERT_TRUE(Start({"-NOBARS"}));
  boxes.answers = {kIdNo};
  application->OpenDocumentFile(program);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text.rfind("The G-code conversion reported ", 0), 0u) << boxes.shown[0].text;
  EXPECT_NE(boxes.shown[0].text.find("PL.log"), std::string::npos);
  EXPECT_EQ(boxes.shown[0].style, kMbYesNo | kMbIconExclamation);
  EXPECT_EQ(Frame().LogDocument(), nullptr);

  // Yes shows the emulator's log, and it stays shown while the session log
  // is written.
  boxes.answers = {kIdYes};
  application->OpenDocumentFile(program);
  const std::string conversionLog = std::filesystem::absolute("PL.log").string();
  ASSERT_NE(Frame().LogDocument(), nullptr);
  EXPECT_EQ(Frame().LogDocument()->PathName(), conversionLog);
  WriteLogText("a later line of the session log");
  ASSERT_NE(Frame().LogDocument(), nullptr);
  EXPECT_EQ(Frame().LogDocument()->PathName(), conversionLog);
}

// The log window showing one program's conversion log shows the next
// program's once that is converted, wherever its log was written.
TEST_F(GcodeRoadTest, TheConversionLogWindowFollowsTheNextProgram) {
  const std::string noisy = WriteText("noisy.nc", "T1 M6\nG0 X10 X20\nG1 X5\nM30\n");
  std::filesystem::create_directory(directory.File("next"));
  const std::string next = WriteText("next/p1.nc", kProgram);
  ASSERT_TRUE(Start({"-NOBARS"}));
  boxes.answers = {kIdYes};
  application->OpenDocumentFile(noisy);
  ASSERT_NE(Frame().LogDocument(), nullptr);
  const std::string first = LogText();
  ASSERT_NE(first, "");

  // Opened through File > Open..., whose folder becomes the current one.
  AnswerFileDialogs(next);
  Frame().ExecuteCommand(kCmdFileOpen);
  const std::string log = directory.File("next/PL.log");
  ASSERT_TRUE(std::filesystem::exists(log));
  ASSERT_NE(Frame().LogDocument(), nullptr);
  EXPECT_EQ(Frame().LogDocument()->PathName(), log);
  EXPECT_EQ(LogText(), directory.Read("next/PL.log"));
  EXPECT_NE(LogText(), first);
}

// A block run otherwise than written (a word skipped, a value made up) is a
// problem as a refused one is: the window counts each and offers the log.
TEST_F(GcodeRoadTest, BlocksRunOtherwiseThanWrittenAreProblemsToo) {
  const std::string program = WriteText("otherwise.nc", "T1 M6\nG0 X10 X20\nG1 X5\nM30\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  boxes.answers = {kIdNo};
  application->OpenDocumentFile(program);
  ASSERT_FALSE(boxes.shown.empty());
  const std::string log = std::filesystem::absolute("PL.log").string();
  EXPECT_EQ(boxes.shown[0].text, "The G-code conversion reported 2 problem(s); the emulator's log " + log +
                                     " lists them.\nOpen the log now?");

  // A log that could not be written is not offered: the file of its name
  // is not this conversion's.
  std::filesystem::remove(log);
  std::filesystem::create_directory(log);
  boxes.shown.clear();
  application->OpenDocumentFile(program);
  std::filesystem::remove(log);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0].text,
            "The G-code conversion reported 3 problem(s), but its log " + log + " could not be written: Is a directory");
  EXPECT_EQ(boxes.shown[0].style, kMbIconStop);
  EXPECT_EQ(Frame().LogDocument(), nullptr);
}

TEST_F(GcodeRoadTest, AJobWithAStockBoxComesUpWithItsStockInSetupMode) {
  const std::string job = WriteJob("part.JOB");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  const pslist* stock = ncEngine.solids;
  ASSERT_NE(stock, nullptr);
  EXPECT_EQ(stock->solidType, kNcSolidStock);
  ASSERT_EQ(stock->primitiveType, kNcPrimBox);
  const auto& box = *static_cast<const BoxPrimitive*>(stock->primitive);
  EXPECT_EQ(box.first[2], -5.0f);
  EXPECT_EQ(box.second[0], 40.0f);
  EXPECT_NE(stock->solid, nullptr);
  EXPECT_EQ(Document().JobFileName(), directory.File("part.job"));
}

TEST_F(GcodeRoadTest, AJobsRelativeProgramNameIsFoundBesideTheJob) {
  std::filesystem::create_directory(directory.File("jobs"));
  WriteText("jobs/part.nc", kProgram);
  const std::string job = WriteText("jobs/part.job", "Gcodefile\tpart.nc\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_NE(directory.Read("jobs/part.cl").find("40 GOTO / 20, 15, -1"), std::string::npos);
  EXPECT_EQ(Document().Job().gcodeFile, "part.nc");
}

TEST_F(GcodeRoadTest, SaveJobWritesTheStockOnceHoweverOftenItIsSaved) {
  const std::string job = WriteJob("part.job");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  const std::string saved = directory.File("saved.job");
  AnswerFileDialogs(saved);
  for (int save = 0; save < 3; ++save) Frame().ExecuteCommand(kCmdSaveJob);

  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].title, "Save Job as");
  EXPECT_EQ(requests[0].fileName, directory.File("part.job"));
  EXPECT_EQ(requests[0].filter, "Job Files (*.job) | *.job ||");
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[2].text, "Job written to file: " + saved);
  EXPECT_EQ(boxes.shown[2].style, kMbOk | kMbIconInformation);
  const std::string text = directory.Read("saved.job");
  EXPECT_EQ(Count(text, "StockBox"), 1) << text;
  EXPECT_NE(text.find("StockBox\t0.000000\t0.000000\t-5.000000\t40.000000\t30.000000\t0.000000 \n"), std::string::npos);
  EXPECT_NE(text.find("Gcodefile\t" + directory.File("part.nc")), std::string::npos);
}

// A saved job opens again wherever it was saved: a relative program name
// is written from the new job's folder when the program lies in it or
// below, and in full otherwise; a name the job held in full stays so.
TEST_F(GcodeRoadTest, AJobSavedIntoAnotherFolderOpensAndRunsThere) {
  for (const char* folder : {"jobs", "elsewhere"}) std::filesystem::create_directories(directory.File(folder));
  WriteText("jobs/part.nc", kProgram);
  const std::string job = WriteText("jobs/part.job", "Gcodefile\tpart.nc\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\n"
                                                     "StockBox\t0\t0\t-5\t40\t30\t0 \n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  const std::string program = directory.File("jobs/part.nc");
  const std::pair<const char*, std::string> cases[] = {
      {"jobs/copy.job", "part.nc"},
      {"copy.job", "jobs/part.nc"},
      {"elsewhere/copy.job", program},
      {"jobs/again.job", program},  // saved from a job that names it in full
  };
  for (const auto& [saved, named] : cases) {
    SCOPED_TRACE(saved);
    AnswerFileDialogs(directory.File(saved));
    Frame().ExecuteCommand(kCmdSaveJob);
    EXPECT_NE(directory.Read(saved).find("Gcodefile\t" + named + "\n"), std::string::npos);
  }

  boxes.shown.clear();
  ASSERT_NE(application->OpenDocumentFile(directory.File("elsewhere/copy.job")), nullptr);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text;
  ASSERT_TRUE(Frame().Commands().Execute(kCmdSimulateMode));
  ASSERT_TRUE(Frame().Commands().Execute(kCmdStart));
  EXPECT_NE(Log().find("Error: Rapid material cut from CLID 30 to 40"), std::string::npos);
}

// The tools of a program take the tool defaults when the sheet opens, so
// Save Job and OK hand them on whether or not the Tool Definition tab was
// opened.
TEST_F(GcodeRoadTest, AToolTabNotOpenedKeepsTheToolsItWouldShow) {
  const std::string program = WriteText("p1.nc", kProgram);
  ASSERT_TRUE(Start({"-NOBARS"}));
  ncEngine.settings.InchUnits = 0;  // the defaults in the program's millimetres
  ncEngine.settings.toolDia = 0.75f;
  ncEngine.settings.toolHeight = 2.5f;
  AnswerFileDialogs(directory.File("sheet.job"));
  SetDialogHandler([](DialogDriver& user) {
    ASSERT_EQ(user.ActivePage(), 0);
    ASSERT_TRUE(user.Click(kDlgApplyNow));  // Save Job, on the first tab
    user.Click(kDlgOk);
  });
  ASSERT_NE(application->OpenDocumentFile(program), nullptr);

  const std::string job = directory.Read("sheet.job");
  EXPECT_NE(job.find("Tool Mill Apt7\t1\t0.750000 "), std::string::npos) << job;
  EXPECT_NE(job.find(" 2.500000 "), std::string::npos) << job;
  EXPECT_NE(directory.Read("p1.cl").find("CUTTER/ 0.75,"), std::string::npos) << directory.Read("p1.cl");
  EXPECT_FLOAT_EQ(Document().Job().tools[0].diameter, 0.75f);
}

// What an opened program or job gives the verifier: its tools, D and H
// codes and fixture offsets, and the stock and fixture boxes the engine
// made of it, as texts to compare.
std::vector<std::string> OpenedJobContents(const GcodeJob& job) {
  std::vector<std::string> contents;
  const auto line = [&contents](std::string head, std::initializer_list<float> values) {
    for (const float value : values) head += " " + std::to_string(value);
    contents.push_back(head);
  };
  for (int i = 0; i < job.toolCount; ++i) {
    const JobTool& t = job.tools[i];
    line("T" + std::to_string(t.number) + " " + t.holderName,
         {float(t.type), float(t.shape), t.diameter, t.cornerRadius, t.eLength, t.fLength, t.bottomAngle, t.sideAngle,
          t.height, t.setLength, t.inscribedDiameter, t.noseAngleOrWidth, t.mountingAngleOrLength});
  }
  for (int i = 0; i < job.dCount; ++i) line("D" + std::to_string(job.dCodes[i].number), {job.dCodes[i].value});
  for (int i = 0; i < job.hCount; ++i) line("H" + std::to_string(job.hCodes[i].number), {job.hCodes[i].value});
  for (const Vector3& o : job.fixtureOffsets) line("G5x", {float(o.x), float(o.y), float(o.z)});
  for (const pslist* node = ncEngine.solids; node != nullptr; node = node->next) {
    if (node->primitiveType != kNcPrimBox) continue;
    const auto& box = *static_cast<const BoxPrimitive*>(node->primitive);
    line("box " + std::to_string(node->solidType), {box.first[0], box.first[1], box.first[2], box.second[0],
                                                    box.second[1], box.second[2]});
  }
  return contents;
}

// A job written by Save Job opens with what the saved program or job
// opened with, in the program's unit: an inch program opened after a
// millimetre one gets its default tools in inches.
TEST_F(GcodeRoadTest, ASavedJobOpensWithTheSameToolsOffsetsStockAndFixtures) {
  std::string inch = kProgram;
  inch.replace(inch.find("G21"), 3, "G20");
  for (const std::string name : {"pocket.job", "pocket.nc", "rapid-into-block.job", "rapid-into-block.nc"})
    std::filesystem::copy_file(std::string(KOLBRANE_EXAMPLES_DIR) + "/mill/" + name, directory.File(name));
  const std::string opened[] = {WriteText("metric.nc", kProgram), WriteText("inch.nc", inch),
                                directory.File("pocket.job"), directory.File("rapid-into-block.job")};
  ASSERT_TRUE(Start({"-NOBARS"}));
  const std::string saved = directory.File("saved.job");
  for (const std::string& path : opened) {
    SCOPED_TRACE(path);
    ASSERT_NE(application->OpenDocumentFile(path), nullptr);
    const std::vector<std::string> first = OpenedJobContents(Document().Job());
    if (path == directory.File("inch.nc")) {
      EXPECT_NEAR(Document().Job().tools[0].diameter, 1.0f, 1e-5f);
    }
    AnswerFileDialogs(saved);
    Frame().ExecuteCommand(kCmdSaveJob);
    ASSERT_NE(application->OpenDocumentFile(saved), nullptr);
    EXPECT_EQ(OpenedJobContents(Document().Job()), first) << directory.Read("saved.job");
  }
}

// A D offset of either sign goes through File > Save Job: the saved job
// opens again with its negative radius, which puts the tool on the other
// side of the path.
TEST_F(GcodeRoadTest, ASavedJobKeepsANegativeDOffset) {
  WriteText("side.nc", "%\nN10 G21 G90\nN20 T1 M6\nN30 G0 X0 Y-10 Z5\nN40 G41 D1 G1 Y0 F300\nN50 X30\n"
                       "N60 X30 Y10\nN70 G40 G0 Z10\nN80 M30\n");
  const auto jobWith = [&](const std::string& name, const std::string& radius) {
    return WriteText(name, "Gcodefile\t" + directory.File("side.nc") +
                               "\nTool Mill Apt7\t1\t6 0 0 0 0 0 25 0 T1\nDcode\t1\t" + radius + "\n");
  };
  const std::string left = jobWith("left.job", "2.0000"), right = jobWith("right.job", "-2.0000");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(left), nullptr);
  ASSERT_NE(application->OpenDocumentFile(right), nullptr);
  AnswerFileDialogs(directory.File("saved.job"));
  Frame().ExecuteCommand(kCmdSaveJob);
  EXPECT_NE(directory.Read("saved.job").find("Dcode\t1\t-2.000000\n"), std::string::npos) << directory.Read("saved.job");
  ASSERT_NE(application->OpenDocumentFile(directory.File("saved.job")), nullptr);
  EXPECT_FLOAT_EQ(Document().Job().dCodes[0].value, -2.0f);
  const std::string cl = directory.Read("saved.cl");
  EXPECT_EQ(cl.substr(cl.find("LOADTL")), directory.Read("right.cl").substr(directory.Read("right.cl").find("LOADTL")));
  EXPECT_NE(directory.Read("left.cl").find("50 GOTO / 28, 2, 5"), std::string::npos) << directory.Read("left.cl");
  EXPECT_NE(cl.find("50 GOTO / 32, -2, 5"), std::string::npos) << cl;
}

TEST_F(GcodeRoadTest, SaveJobRefusesAnotherExtensionAndReportsAFileItCannotWrite) {
  const std::string job = WriteJob("part.job");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  AnswerFileDialogs(directory.File("part.txt"));
  Frame().ExecuteCommand(kCmdSaveJob);
  const std::string unwritable = directory.File("no-folder/part.job");
  AnswerFileDialogs(unwritable);
  Frame().ExecuteCommand(kCmdSaveJob);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, "Please use 'job' extension in creating a Job file.\nJob creation cancelled.");
  EXPECT_EQ(boxes.shown[0].style, kMbOk | kMbIconExclamation);
  EXPECT_EQ(boxes.shown[1].text, "Error: Unable to create job file: " + unwritable + ": No such file or directory");
  EXPECT_FALSE(std::ifstream(directory.File("part.txt")).is_open());
}

TEST_F(GcodeRoadTest, LongPathsAreNeverCut) {
  std::string folder = directory.File("");
  for (const char part : {'a', 'b', 'c'}) {
    folder += std::string(90, part) + "/";
    std::filesystem::create_directory(folder);
  }
  const std::string program = folder + "deep-part.nc";
  WriteWholeFile(program, kProgram);
  const std::string job = folder + "deep-part.job";
  WriteWholeFile(job, "Gcodefile\t" + program + "\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  EXPECT_EQ(Document().Job().gcodeFile, program);
  EXPECT_EQ(ncEngine.programPath, folder + "deep-part.cl");
  EXPECT_NE(ncEngine.toolpath, nullptr);
  EXPECT_EQ(Document().JobFileName(), job);
}

TEST_F(GcodeRoadTest, RunWithoutADisplayTakesTheJobAsConfirmedUnchangedThenCutsItsStockReportingByClId) {
  WriteJob("part.job");
  ASSERT_TRUE(Start({"part.job", "-RUN", "-NOBARS"}));
  ASSERT_TRUE(ProcessEventsUntil([] { return ncEngine.runFinished != 0; }));
  EXPECT_TRUE(sheets.empty()) << "nobody can confirm the sheet without a display";
  const std::string log = Log();
  EXPECT_NE(log.find("Error: Rapid material cut from CLID 30 to 40"), std::string::npos) << log;
  EXPECT_NE(log.find("End of simulation file "), std::string::npos) << log;
}

TEST_F(GcodeRoadTest, TheOpenDialogOffersTheReadModeAndTheChoiceSetsRunTimeReading) {
  ASSERT_TRUE(Start({"-NOBARS"}));
  for (const int chosen : {1, 0}) {
    requests.clear();
    AnswerFileDialogs(directory.File("p1.nc"), chosen);
    std::string path;
    std::string extension;
    ASSERT_TRUE(application->RunOpenProgramDialog(path, extension));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].readMode, 0);  // the RunTimeRead setting
    EXPECT_EQ(ncEngine.runTimeRead, chosen);
  }
}

}  // namespace

namespace {

TEST_F(GcodeRoadTest, AJobOfMoreThanThreeAxesConvertsOnItsMachine) {
  const std::filesystem::path rotary = std::filesystem::path(KOLBRANE_EXAMPLES_DIR) / "rotary";
  const std::string job = WriteText(
      "turn.job", "Gcodefile\t" + (rotary / "two-faces.nc").string() + "\nControllerFile\t" +
                      (rotary / "rotary.qvn").string() + "\nMachineFile\t" +
                      (rotary / "rotary.mdl").string() + "\nNumberOfAxes\t4\n" +
                      "Tool Mill Apt7\t1\t0.5 0 0 0 0 0 2 0 T1\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  // The face at A90 is cut from the side of the table, along its y axis.
  const std::string cl = directory.Read("turn.cl");
  EXPECT_NE(cl.find("MULTAX / ON"), std::string::npos) << cl;
  EXPECT_NE(cl.find("100 GOTO / -3, 8.000002, -10.000006, 0, 1.000001, 0"), std::string::npos) << cl;
}

}  // namespace

namespace {

// The job names the machine it runs on: opening it loads the machine
// (found beside the job) and the program runs on it beside the verifier;
// the CL file beside the job holds the lines the run hands the verifier.
TEST_F(GcodeRoadTest, AJobNamingAMachineLoadsItAndRunsOnItBesideTheVerifier) {
  std::filesystem::copy(KOLBRANE_EXAMPLES_DIR "/mill", directory.File("mill"),
                        std::filesystem::copy_options::recursive);
  const std::string job = WriteText("pocket.job", "Gcodefile\t" + directory.File("mill/pocket.nc") +
                                                      "\nIntegratedMachineFile\tmill/mill.mdl\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  boxes.answers = {kIdNo};
  ASSERT_NE(application->OpenDocumentFile(job), nullptr);
  ASSERT_NE(Frame().MachineDocument(), nullptr);
  ASSERT_NE(CurrentSetup, nullptr);
  EXPECT_NE(CurrentSetup->machine, nullptr);
  ASSERT_NE(ProgramRunner(), nullptr);
  EXPECT_EQ(ProgramRunner()->Mode(), kRunnerMachineAndCl);
  EXPECT_EQ(std::string(CurrentSetup->program.GetName().Text()), directory.File("mill/pocket.nc"));
  EXPECT_EQ(ncEngine.externalInput, 1);
  EXPECT_TRUE(std::filesystem::exists(directory.File("pocket.cl")));
  EXPECT_EQ(Document().InputKind(), kInputGcodeOrJob);
}

TEST_F(GcodeRoadTest, AJobNamingAMachineThatCannotBeLoadedFailsToOpen) {
  WriteText("part.nc", kProgram);
  const std::string job =
      WriteText("part.job", "Gcodefile\t" + directory.File("part.nc") + "\nIntegratedMachineFile\tnone.mdl\n");
  ASSERT_TRUE(Start({"-NOBARS"}));
  EXPECT_EQ(application->OpenDocumentFile(job), nullptr);
  EXPECT_EQ(Frame().MachineDocument(), nullptr);
  EXPECT_EQ(Document().InputKind(), kInputNone);
  EXPECT_FALSE(boxes.shown.empty()) << "the machine window says why";
}

}  // namespace
