// SPDX-License-Identifier: MIT
// The packer as the build uses it: pictures found beside the source, a
// dependency file naming every file read, a clear message with the line on
// failure, and never a half-written output.
#include "tools/formpack/form_pack.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/core/exceptions.h"
#include "platform/streams/object_stream_reader.h"
#include "platform/streams/picture_payload.h"
#include "tests/streams/form_printers.h"
#include "tools/formpack/file_io.h"

namespace fs = std::filesystem;

namespace {

// The fixture folder comes from the STREAMS_FIXTURES_DIR macro, so sample_form.txt,
// broken_form.txt and pictures/stub.jpg are found wherever the tests run.
const fs::path kFixtures = STREAMS_FIXTURES_DIR;

// Returns the message of any Exception the action throws, or "(no error)" so that a missing
// failure shows up as a mismatched string. Other exception types are not caught and fail the test.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& error) {
    return error.Message();
  }
  return "(no error)";
}

// Each test gets an empty folder of its own, removed afterwards.
class PackTest : public testing::Test {
 protected:
  // mkdtemp fills in the XXXXXX inside the buffer itself, which is why pattern is a mutable string
  // and dir_ is taken from it afterwards. ASSERT stops the test when no folder can be made.
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "formpack-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  // remove_all deletes everything the test left in the folder, including output from failed runs.
  void TearDown() override { fs::remove_all(dir_); }

  // Binary mode writes the text byte for byte. The temporary stream closes at the end of the
  // statement, so the file is complete before anything reads it.
  void WriteText(const fs::path& path, const std::string& text) const {
    std::ofstream(path, std::ios::binary) << text;
  }

  std::string ReadText(const fs::path& path) const {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
  }

  // Sorted names of everything in the test folder. Comparing this to a single name proves that no
  // temporary or dependency file was left behind.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// Returns the first property with that name, or null when there is none.
const FormProperty* Find(const FormObject& object, const std::string& name) {
  for (const FormProperty& property : object.properties) {
    if (property.name == name) return &property;
  }
  return nullptr;
}

// The directive in sample_form.txt names its picture relative to the source's own folder. The
// expected payload is therefore built from the fixture picture under the same class name.
TEST_F(PackTest, PacksTheSourceWithPicturesFromItsOwnFolder) {
  const fs::path output = dir_ / "form.bin";
  PackFormFile(kFixtures / "sample_form.txt", output);

  const FormObject root = ReadFormStream(ReadWholeFile(output));
  ASSERT_EQ(root.name, "Form1");
  // The sample has four children: the first holds the picture and the fourth the string list.
  ASSERT_EQ(root.children.size(), 4u);
  const FormProperty* picture = Find(root.children[0], "Picture.Data");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->value,
            FormValue(FormBinary{MakePicturePayload(
                "TJPEGImage", ReadWholeFile(kFixtures / "pictures" / "stub.jpg"))}));
  const FormProperty* items = Find(root.children[3], "Items.Strings");
  ASSERT_NE(items, nullptr);
  EXPECT_EQ(items->value, FormValue(FormStringList{{"Инструкция",
                                                    "3). Подтвердите ответ нажатием кнопки "
                                                    "\"Оk!\""}}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.bin"});
}

TEST_F(PackTest, FailedRunLeavesThePreviousOutputAlone) {
  const fs::path output = dir_ / "form.bin";
  WriteText(output, "previous");
  const fs::path input = kFixtures / "broken_form.txt";
  // The packer prefixes the parser's "Line N:" message with the input path.
  EXPECT_EQ(MessageOf([&] { PackFormFile(input, output); }),
            input.string() + ": Line 6: expected \"=\" after Top, found integer 202");
  // The earlier output keeps its bytes, and Entries shows that no temporary file remains.
  EXPECT_EQ(ReadWholeFile(output),
            (std::vector<std::uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.bin"});

  // Nor is a dependency file written for a description that does not pack.
  EXPECT_EQ(MessageOf([&] { PackFormFile(input, output, dir_ / "form.d"); }),
            input.string() + ": Line 6: expected \"=\" after Top, found integer 202");
  // The failed parse wrote neither the output nor form.d.
  EXPECT_EQ(ReadText(output), "previous");
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.bin"});

  // A dependency file that cannot be written stops the run before the output.
  const fs::path nowhere = dir_ / "no-such-folder" / "form.d";
  const fs::path sample = kFixtures / "sample_form.txt";
  // The temporary name is the target path plus ".tmp-" and the process id, so the expected text is
  // built with getpid(). The dependency file is written first, so when it fails the output still
  // holds "previous".
  EXPECT_EQ(MessageOf([&] { PackFormFile(sample, output, nowhere); }),
            sample.string() + ": cannot create " + nowhere.string() + ".tmp-" +
                std::to_string(::getpid()) + ": No such file or directory");
  EXPECT_EQ(ReadText(output), "previous");
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.bin"});
}

TEST_F(PackTest, PictureFileErrorsNameTheLineAndTheFile) {
  const fs::path input = dir_ / "form.txt";
  // The relative picture path is resolved against the source file's folder, which is why the
  // message names dir_/missing.jpg.
  WriteText(input,
            "object A: TA\n  Picture.Data = picture \"TJPEGImage\" file \"missing.jpg\"\nend\n");
  EXPECT_EQ(MessageOf([&] { PackFormFile(input, dir_ / "form.bin"); }),
            input.string() + ": Line 2: cannot load \"missing.jpg\": cannot open " +
                (dir_ / "missing.jpg").string() + ": No such file or directory");

  // An absolute picture path is refused before any attempt to read it.
  WriteText(input,
            "object A: TA\n  Picture.Data = picture \"TJPEGImage\" file \"/etc/hostname\"\nend\n");
  EXPECT_EQ(MessageOf([&] { PackFormFile(input, dir_ / "form.bin"); }),
            input.string() +
                ": Line 2: cannot load \"/etc/hostname\": the path must be relative to the "
                "source file");
  // Neither failing run created form.bin or a temporary file.
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.txt"});
}

TEST_F(PackTest, UnreadableInputAndUnwritableOutputAreReported) {
  const fs::path missing = dir_ / "none.txt";
  // The missing input is named twice: first as the file being packed, then inside the open error.
  EXPECT_EQ(MessageOf([&] { PackFormFile(missing, dir_ / "form.bin"); }),
            missing.string() + ": cannot open " + missing.string() + ": No such file or directory");
  const fs::path nowhere = dir_ / "no-such-folder" / "form.bin";
  // Called directly, WriteFileAtomically gives the bare message without an input-path prefix.
  EXPECT_EQ(MessageOf([&] { WriteFileAtomically(nowhere, std::vector<std::uint8_t>{1}); }),
            "cannot create " + nowhere.string() + ".tmp-" + std::to_string(::getpid()) +
                ": No such file or directory");
}

// The build packs again when any file named here changes, so every picture
// the description takes in must be there, whatever its path holds.
TEST_F(PackTest, TheDependencyFileNamesTheDescriptionAndEachPictureOnce) {
  // The folder and picture names contain a blank, a dollar sign and a hash, each of which the rule
  // syntax must escape.
  fs::create_directories(dir_ / "my form" / "two pictures");
  const fs::path input = dir_ / "my form" / "form.txt";
  WriteText(input,
            "object A: TA\n"
            "  object B: TImage\n"
            "    Picture.Data = picture \"TJPEGImage\" file \"two pictures/sea $1.jpg\"\n"
            "  end\n"
            "  object C: TImage\n"
            "    Picture.Data = picture \"TJPEGImage\" file \"../banner#2.jpg\"\n"
            "  end\n"
            "  object D: TImage\n"
            "    Picture.Data = picture \"TJPEGImage\" file \"two pictures/sea $1.jpg\"\n"
            "  end\n"
            "end\n");
  WriteText(dir_ / "my form" / "two pictures" / "sea $1.jpg", "sea");
  WriteText(dir_ / "banner#2.jpg", "banner");

  const fs::path output = dir_ / "my form" / "form.bin";
  const fs::path depfile = dir_ / "my form" / "form.d";
  PackFormFile(input, output, depfile);

  const std::string folder = (dir_ / "my\\ form").string();
  // The rule lists the output, then the source, then each picture once in order of first use, so
  // the repeated sea picture appears only once. "../" is kept as written, "$" is doubled, and "#"
  // and blanks are escaped.
  EXPECT_EQ(ReadText(depfile), folder + "/form.bin: " + folder + "/form.txt " + folder +
                                   "/two\\ pictures/sea\\ $$1.jpg " + folder +
                                   "/../banner\\#2.jpg\n");
  EXPECT_NO_THROW(ReadFormStream(ReadWholeFile(output)));
}

// The build hands over absolute paths, but a relative one must still name
// the same file from wherever the build tool stands.
TEST_F(PackTest, TheDependencyFileHoldsAbsolutePaths) {
  // Switching into the fixtures lets the input be given as a relative name. fixtures is read back
  // from current_path so the expected text uses the absolute form.
  const fs::path here = fs::current_path();
  fs::current_path(kFixtures);
  const fs::path fixtures = fs::current_path();
  EXPECT_NO_THROW(PackFormFile("sample_form.txt", dir_ / "form.bin", dir_ / "form.d"));
  // EXPECT_NO_THROW, unlike ASSERT, lets execution reach this line, so the working directory is
  // restored even when packing fails.
  fs::current_path(here);
  // Both the relative input and its picture appear as absolute paths.
  EXPECT_EQ(ReadText(dir_ / "form.d"), (dir_ / "form.bin").string() + ": " +
                                           (fixtures / "sample_form.txt").string() + " " +
                                           (fixtures / "pictures" / "stub.jpg").string() + "\n");
}

// The exit code, plus stdout and stderr merged into one text.
struct CommandResult {
  int exitCode;
  std::string output;
};

CommandResult RunFormpack(const std::string& arguments) {
  // Only the executable path is quoted here; callers quote their own arguments. 2>&1 sends error
  // messages into the captured output.
  const std::string command = std::string("'") + FORMPACK_EXECUTABLE + "' " + arguments + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, "popen failed"};
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  // A run that did not exit normally, such as one killed by a signal, reports -1.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST_F(PackTest, CommandLineExitCodesAndMessages) {
  const std::string output = "'" + (dir_ / "form.bin").string() + "'";
  const std::string broken = (kFixtures / "broken_form.txt").string();

  // A single argument gets the usage line and exit code 2.
  const CommandResult usage = RunFormpack("only-one-argument");
  EXPECT_EQ(usage.exitCode, 2);
  EXPECT_EQ(usage.output, "usage: formpack <input.txt> <output.bin> [<output.d>]\n");

  // A parse failure exits with 1, prints the message after "formpack: ", and creates no output
  // file.
  const CommandResult failed = RunFormpack("'" + broken + "' " + output);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.output,
            "formpack: " + broken + ": Line 6: expected \"=\" after Top, found integer 202\n");
  EXPECT_FALSE(fs::exists(dir_ / "form.bin"));

  const CommandResult packed =
      RunFormpack("'" + (kFixtures / "sample_form.txt").string() + "' " + output);
  EXPECT_EQ(packed.exitCode, 0);
  EXPECT_EQ(packed.output, "");
  EXPECT_NO_THROW(ReadFormStream(ReadWholeFile(dir_ / "form.bin")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"form.bin"});

  const CommandResult withRule = RunFormpack("'" + (kFixtures / "sample_form.txt").string() + "' " +
                                             output + " '" + (dir_ / "form.d").string() + "'");
  EXPECT_EQ(withRule.exitCode, 0);
  EXPECT_EQ(withRule.output, "");
  // Only the start of the rule is checked here, since the fixture's absolute paths depend on where
  // the tests run.
  EXPECT_TRUE(ReadText(dir_ / "form.d").starts_with((dir_ / "form.bin").string() + ": "));

  // Four arguments are one more than the usage allows, so this also exits with 2.
  const CommandResult tooMany = RunFormpack("a b c d");
  EXPECT_EQ(tooMany.exitCode, 2);
}

}  // namespace
