#pragma once
// A hive file in a temporary folder of its own, and the few file steps the
// tests need to set a file up by hand and to look at what the store wrote.

#include "platform/registry/Hive.h"
#include "platform/registry/KeyNames.h"
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace registrytest {

using namespace registry;
namespace fs = std::filesystem;

// Keys shaped like a program's own, for the examples.
inline constexpr std::string_view MainKey = "SOFTWARE\\Orsolind Software\\Korvane";
inline const std::string ColorsKey = std::string(MainKey) + KeySeparator + "Colors";
inline constexpr std::string_view MouseKey = "Control Panel\\Mouse";
inline constexpr int PresetCount = 4;
inline std::string PresetKey(int presetNumber) {
    return std::string(MainKey) + KeySeparator + "Preset" + std::to_string(presetNumber);
}

inline constexpr std::string_view Header = "Windows Registry Editor Version 5.00\n\n";
inline const std::string MainSection = "[HKEY_LOCAL_MACHINE\\" + std::string(MainKey) + "]\n";

class TTemporaryFolder {
public:
    TTemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "korvane-registry-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        FPath = pattern;
    }
    ~TTemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    TTemporaryFolder(const TTemporaryFolder&) = delete;
    TTemporaryFolder& operator=(const TTemporaryFolder&) = delete;

    const fs::path& Path() const { return FPath; }

private:
    fs::path FPath;
};

inline void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::string ReadFile(const fs::path& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Every path below a folder with the bytes of each file ("<folder>" for a
// folder): equal snapshots mean nothing was written, renamed or left behind.
inline std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        entries[fs::relative(entry.path(), folder).string()] =
            entry.is_directory() ? "<folder>" : ReadFile(entry.path());
    return entries;
}

// The message of what `action` raises; nullopt when it raises nothing.
inline std::optional<std::string> ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERegistryException& e) {
        return e.Message();
    }
    return std::nullopt;
}

struct TScratchHive {
    TTemporaryFolder Folder;
    fs::path HiveFolder = Folder.Path() / "korvane";
    fs::path File = HiveFolder / "registry.reg";
    std::shared_ptr<THive> Hive = std::make_shared<THive>(File);

    void Write(std::string_view text) const {
        fs::create_directories(HiveFolder);
        WriteFile(File, text);
    }
    std::string Read() const { return ReadFile(File); }

    // The file as a program started now would find it.
    std::shared_ptr<THive> FreshHive() const { return std::make_shared<THive>(File); }

    // The main key opened as every access of the program opens it.
    TRegistry OpenMainKey(std::shared_ptr<THive> hive = nullptr) const {
        TRegistry registry(hive ? hive : Hive);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKey(MainKey, true));
        return registry;
    }
};

class HiveTest : public ::testing::Test {
protected:
    TScratchHive Scratch;
};

} // namespace registrytest
