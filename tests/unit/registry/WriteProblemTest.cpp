// At start-up the program asks whether the existing settings file could be
// written, so it can say so at once rather than at the end. The check
// changes nothing in the folder.

#include "HiveFixture.h"

namespace registrytest {
namespace {

struct TFolderCase {
    const char* Label;
    std::function<void(const TScratchHive&)> Prepare;
    bool Writable;
};

const TFolderCase FolderCases[] = {
    {"no settings file yet", [](const TScratchHive&) {}, true},
    {"a settings file",
     [](const TScratchHive& scratch) { scratch.Write(std::string(Header) + MainSection); }, true},
    {"a folder where the file should be",
     [](const TScratchHive& scratch) { fs::create_directories(scratch.File); }, false},
    {"lock file is a folder",
     [](const TScratchHive& scratch) {
         scratch.Write(std::string(Header));
         fs::create_directory(scratch.File.string() + ".lock");
     },
     false},
    {"broken file that cannot be kept aside",
     [](const TScratchHive& scratch) {
         scratch.Write("not a settings file\n");
         fs::create_directories(scratch.File.string() + ".bad/occupied");
         for (std::size_t number = 1; number < MaxKeptBadFiles; ++number)
             fs::create_directories(scratch.File.string() + ".bad." + std::to_string(number) +
                                    "/occupied");
     },
     false},
};

TEST(WriteProblem, IsToldBeforeAnyWrite) {
    for (const TFolderCase& folderCase : FolderCases) {
        SCOPED_TRACE(folderCase.Label);
        TScratchHive scratch;
        fs::create_directories(scratch.HiveFolder);
        folderCase.Prepare(scratch);
        auto before = Snapshot(scratch.Folder.Path());

        const auto problem = scratch.Hive->WriteProblem();
        EXPECT_EQ(problem == std::nullopt, folderCase.Writable) << problem.value_or("");
        if (problem) {
            EXPECT_TRUE(problem->starts_with("Settings cannot be saved: ")) << *problem;
            EXPECT_NE(problem->find(scratch.HiveFolder.string()), std::string::npos) << *problem;
        }
        auto after = Snapshot(scratch.Folder.Path());
        after.erase("korvane/registry.reg.lock"); // the check may take the lock file
        before.erase("korvane/registry.reg.lock");
        EXPECT_EQ(after, before);
    }
}

} // namespace
} // namespace registrytest
