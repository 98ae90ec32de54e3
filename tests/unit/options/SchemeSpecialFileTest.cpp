// A scheme file chosen in the open dialog may be anything the file system
// holds: a named pipe with or without a writer, a device, a socket. None of
// them is a scheme; each is refused at once, naming the file, and the
// dialog's scheme stays as it was. None is written to either.

#include "options/SchemeFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using options::LoadSchemeFile;
using options::TSchemeLoadResult;

// A load that blocks is a failure, not a test that hangs.
constexpr auto LoadDeadline = 10s;

struct TSpecialFolder {
    TSpecialFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvane-special-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        Path = pattern;
    }
    ~TSpecialFolder() {
        for (int descriptor : Open)
            ::close(descriptor);
        std::error_code ignored;
        fs::remove_all(Path, ignored);
    }
    fs::path Path;
    std::vector<int> Open; // ends held for the case's length
};

struct TSpecialCase {
    const char* Label;
    // Makes the thing and answers its path.
    std::function<std::string(TSpecialFolder&)> Make;
    const char* Problem;
};

std::string MakeFifo(TSpecialFolder& folder) {
    const std::string path = (folder.Path / "pipe.kvt").string();
    if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("no fifo");
    return path;
}

const TSpecialCase SpecialCases[] = {
    {"a named pipe nobody writes to", MakeFifo, "it is not a regular file"},
    {"a named pipe held open by a silent writer",
     [](TSpecialFolder& folder) {
         const std::string path = MakeFifo(folder);
         // A reader end first, so the writer's open does not wait.
         folder.Open.push_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK));
         folder.Open.push_back(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
         return path;
     },
     "it is not a regular file"},
    {"a character device", [](TSpecialFolder&) { return std::string("/dev/null"); },
     "it is not a regular file"},
    {"a socket",
     [](TSpecialFolder& folder) {
         const std::string path = (folder.Path / "socket.kvt").string();
         const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         path.copy(address.sun_path, sizeof address.sun_path - 1);
         ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
         ::listen(listener, 1);
         folder.Open.push_back(listener);
         return path;
     },
     nullptr},
    {"a folder named like a scheme",
     [](TSpecialFolder& folder) {
         fs::create_directory(folder.Path / "folder.kvt");
         return (folder.Path / "folder.kvt").string();
     },
     "it is a folder"},
};

TEST(SchemeSpecialFile, IsRefusedAtOnceNamingTheFile) {
    for (const TSpecialCase& special : SpecialCases) {
        SCOPED_TRACE(special.Label);
        TSpecialFolder folder;
        const std::string path = special.Make(folder);
        window::TScheme scheme;
        scheme.Name = "Before";
        const window::TScheme before = scheme;

        auto load = std::async(std::launch::async, [&] { return LoadSchemeFile(path, scheme); });
        if (load.wait_for(LoadDeadline) != std::future_status::ready) {
            // Lets a load stuck on the pipe go, so the run can end: a writer
            // comes and goes, and the held ends close.
            for (int descriptor : folder.Open)
                ::close(descriptor);
            folder.Open.clear();
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
            load.wait();
            ADD_FAILURE() << "the load waited on " << path;
            continue;
        }
        const TSchemeLoadResult result = load.get();
        EXPECT_EQ(result.Layout, options::TSchemeLayout::slNone);
        EXPECT_NE(result.Error.find("'" + path + "'"), std::string::npos) << result.Error;
        if (special.Problem) {
            EXPECT_NE(result.Error.find(special.Problem), std::string::npos) << result.Error;
        }
        EXPECT_EQ(scheme, before);
    }
}

// Saving onto such a thing would hang on a pipe without a reader, or feed
// the scheme to whoever reads it: refused at once too, nothing written.
TEST(SchemeSpecialFile, IsNeverSavedTo) {
    for (const TSpecialCase& special : SpecialCases) {
        SCOPED_TRACE(special.Label);
        TSpecialFolder folder;
        const std::string path = special.Make(folder);
        window::TScheme scheme;
        scheme.Name = "Saved";

        auto save =
            std::async(std::launch::async, [&] { return options::SaveSchemeFile(path, scheme); });
        if (save.wait_for(LoadDeadline) != std::future_status::ready) {
            // A reader comes, so that a save stuck opening the pipe ends.
            const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
            save.wait();
            ::close(reader);
            ADD_FAILURE() << "the save waited on " << path;
            continue;
        }
        const options::TSchemeSaveResult result = save.get();
        EXPECT_FALSE(result.Written);
        EXPECT_NE(result.Error.find("'" + path + "'"), std::string::npos) << result.Error;
        if (special.Problem) {
            EXPECT_NE(result.Error.find(special.Problem), std::string::npos) << result.Error;
        }
        // What a reader of the pipe would get: nothing.
        for (const int descriptor : folder.Open) {
            char byte = 0;
            EXPECT_LE(::read(descriptor, &byte, 1), 0);
        }
    }
}

} // namespace
