// Fake programs: shell scripts run by /bin/sh through their first line, using
// only built-in commands, that write their process id and arguments separated
// by NUL bytes, ending with an end mark, in one write.

#include "FakePrograms.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace shelltest {

namespace {

// Sets up a temporary folder of small scripts that stand in for real programs and lets a test ask
// which of them ran and with what arguments. Adding a program links its path to a record file; the
// script fills that file when it runs, and the waiting and asking methods parse it. The end mark
// tells a finished record from one still being written. While the object lives, PATH and the
// current folder of the whole process point into the temporary folder, and the destructor puts
// them back.
constexpr std::string_view EndMark = "<end>";
constexpr std::chrono::milliseconds PollInterval{10};
// Long enough for a wrongly started script to have recorded its run.
constexpr std::chrono::milliseconds SettleTime{200};

// A file that does not exist yet gives an empty string, which ParseRecord takes as no run.
std::string ReadWhole(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Bytes after the last NUL are dropped, so a field that is cut off is never returned.
std::vector<std::string> SplitAtNul(const std::string& bytes) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t nul; (nul = bytes.find('\0', start)) != std::string::npos; start = nul + 1)
        fields.push_back(bytes.substr(start, nul - start));
    return fields;
}

// A complete record: pid, argv[0] as the script saw it, arguments, end mark.
std::optional<TRun> ParseRecord(const std::string& bytes) {
    std::vector<std::string> fields = SplitAtNul(bytes);
    // The least record is pid, script name and end mark, which makes three fields for a run
    // without arguments.
    if (fields.size() < 3 || fields.back() != EndMark) return std::nullopt;
    TRun run;
    run.Pid = static_cast<pid_t>(std::stol(fields[0]));
    // Skips pid and script name in front and the end mark behind: "412", "/x/prog", "-a", "<end>"
    // leaves just "-a".
    run.Arguments.assign(fields.begin() + 2, fields.end() - 1);
    return run;
}

} // namespace

TFakePrograms::TFakePrograms() {
    std::string pattern = (fs::temp_directory_path() / "korvane-shell-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a string it may change, and pattern then
    // holds the real name.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    FFolder = pattern;
    FBin = FFolder / "bin";
    fs::create_directory(FBin);
    fs::create_directory(FFolder / "records");
    fs::create_directory(FFolder / "current");
    // Stays empty when PATH is not set, so that the destructor can unset it again instead of
    // leaving an empty one.
    if (const char* path = std::getenv("PATH")) FSavedPath = path;
    ::setenv("PATH", FBin.c_str(), 1);
    FSavedCurrentFolder = fs::current_path();
    fs::current_path(FFolder / "current");
}

TFakePrograms::~TFakePrograms() {
    std::error_code ignored;
    // The process leaves the folder before it is deleted. The error codes here and below keep a
    // failure from throwing out of the destructor.
    fs::current_path(FSavedCurrentFolder, ignored);
    if (FSavedPath)
        ::setenv("PATH", FSavedPath->c_str(), 1);
    else
        ::unsetenv("PATH");
    fs::remove_all(FFolder, ignored);
}

fs::path TFakePrograms::Add(const std::string& name, bool staysRunning) {
    return AddAt(FBin / name, staysRunning);
}

fs::path TFakePrograms::AddAt(const fs::path& path, bool staysRunning) {
    const fs::path record = FFolder / "records" / std::to_string(FRecords.size());
    FRecords[path.string()] = record;
    // The shell's printf repeats its format for each argument, which puts a NUL after every field.
    // "$@" passes on each argument whole, even one with blanks or an empty one.
    std::string script = "#!/bin/sh\nprintf '%s\\0' \"$$\" \"$0\" \"$@\" '" + std::string(EndMark) +
                         "' > '" + record.string() + "'\n";
    // With exec the sleeping process keeps the pid already recorded, so a test can find it by that
    // number. The full path is needed because PATH holds only the fake programs.
    if (staysRunning) script += "exec /bin/sleep 60\n";
    fs::create_directories(path.parent_path());
    return AddFile(path, script, Runnable);
}

fs::path TFakePrograms::AddFile(const fs::path& path, std::string_view bytes,
                                fs::perms permissions) {
    // The stream is a temporary, so the file is closed at the end of this statement, before it
    // becomes runnable; Linux refuses to execute a file still open for writing.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
    fs::permissions(path, permissions);
    return path;
}

std::string TFakePrograms::AddDocument(const std::string& name) {
    return AddFile(FFolder / name, "text", Readable).string();
}

fs::path TFakePrograms::AddBadFormat(const std::string& name) {
    // It may be executed but has neither a #! line nor a binary format, so the system refuses to
    // start it. It has no record, and RecordOf throws for it.
    return AddFile(FBin / name, "not a program\n", Runnable);
}

fs::path TFakePrograms::RecordOf(const fs::path& path) const {
    const auto found = FRecords.find(path.string());
    if (found == FRecords.end()) throw std::logic_error("not a fake program: " + path.string());
    return found->second;
}

std::optional<TRun> TFakePrograms::WaitForRun(const fs::path& path) const {
    const fs::path record = RecordOf(path);
    const auto deadline = std::chrono::steady_clock::now() + RunTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // A record without its end mark counts as not there yet, and the loop reads it again after
        // the pause.
        if (std::optional<TRun> run = ParseRecord(ReadWhole(record))) return run;
        std::this_thread::sleep_for(PollInterval);
    }
    return std::nullopt;
}

bool TFakePrograms::Ran(const fs::path& path) const {
    return ParseRecord(ReadWhole(RecordOf(path))).has_value();
}

std::map<std::string, TRun> TFakePrograms::Runs() const {
    std::map<std::string, TRun> runs;
    for (const auto& [program, record] : FRecords)
        if (std::optional<TRun> run = ParseRecord(ReadWhole(record))) runs[program] = *run;
    return runs;
}

bool TFakePrograms::NothingRan() const {
    // The full time is always waited, since a program started by mistake needs a moment to leave
    // its record.
    std::this_thread::sleep_for(SettleTime);
    return Runs().empty();
}

} // namespace shelltest
