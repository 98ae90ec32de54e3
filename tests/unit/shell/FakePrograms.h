#pragma once
// A temporary folder whose "bin" is the whole PATH while a test runs, holding
// small scripts that stand for real programs: each records the arguments it
// was started with in a file of its own and ends. No real desktop program can
// start, since nothing else is on PATH. The current folder is an empty one
// inside it meanwhile, so names are never found where the tests happen to run.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace shelltest {

namespace fs = std::filesystem;

using Words = std::vector<std::string>;

// One recorded start of a fake program.
struct TRun {
    pid_t Pid = 0;
    Words Arguments; // without argv[0]
};

inline constexpr std::chrono::seconds RunTimeout{5};

// Permissions of the files the tests make.
inline constexpr auto Readable = fs::perms::owner_read | fs::perms::owner_write;
inline constexpr auto Runnable = fs::perms::owner_all;

class TFakePrograms {
public:
    TFakePrograms();
    ~TFakePrograms();
    TFakePrograms(const TFakePrograms&) = delete;
    TFakePrograms& operator=(const TFakePrograms&) = delete;

    const fs::path& Folder() const { return FFolder; }
    const fs::path& Bin() const { return FBin; }

    // A recording program `name` in the PATH folder, or at `path`. With
    // `staysRunning` it goes on running (until killed) after recording.
    fs::path Add(const std::string& name, bool staysRunning = false);
    fs::path AddAt(const fs::path& path, bool staysRunning = false);
    // A plain file with the given bytes and permission bits.
    fs::path AddFile(const fs::path& path, std::string_view bytes, fs::perms permissions);
    // A text file that is no program, in the folder.
    std::string AddDocument(const std::string& name = "notes.txt");
    // An executable file in the PATH folder that is neither a binary nor a script.
    fs::path AddBadFormat(const std::string& name);

    // The run of the program at `path` once it has recorded it; nullopt when
    // it has not within RunTimeout.
    std::optional<TRun> WaitForRun(const fs::path& path) const;
    // Whether the program at `path` has recorded a run by now.
    bool Ran(const fs::path& path) const;
    // The runs recorded by now, by the program's path.
    std::map<std::string, TRun> Runs() const;
    // True when no fake program has recorded a run a moment from now.
    bool NothingRan() const;

private:
    fs::path RecordOf(const fs::path& path) const;

    fs::path FFolder;
    fs::path FBin;
    std::map<std::string, fs::path> FRecords; // program path -> record file
    std::optional<std::string> FSavedPath;
    fs::path FSavedCurrentFolder;
};

// Gives each test a fresh set of fake programs.
class FakeProgramsTest : public ::testing::Test {
protected:
    TFakePrograms Fakes;
};

// A table of cases, each with fresh fake programs.
template <class TCase> class FakeProgramsCaseTest : public ::testing::TestWithParam<TCase> {
protected:
    TFakePrograms Fakes;
};

// Names each case of a table by its Name.
struct TCaseName {
    template <class TCase>
    std::string operator()(const ::testing::TestParamInfo<TCase>& info) const {
        return info.param.Name;
    }
};

// A target that a case makes among the fake programs, and the result expected.
struct TResultCase {
    const char* Name;
    std::function<std::string(TFakePrograms&)> Target;
    int Expected;
};

// A target that is given as it is, with nothing made for it.
inline std::function<std::string(TFakePrograms&)> Given(std::string text) {
    return [text](TFakePrograms&) { return text; };
}

} // namespace shelltest
