// The example schemes installed with the program load whole, each with its
// own name and a tray design the dialog can show.

#include "options/SchemeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(ExampleSchemes, EachLoadsWholeWithANameOfItsOwn) {
    std::set<std::string> names;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KORVANE_EXAMPLE_SCHEMES)) {
        ++files;
        window::TScheme scheme;
        const options::TSchemeLoadResult result =
            options::LoadSchemeFile(entry.path().string(), scheme);
        EXPECT_TRUE(result.Ok()) << entry.path() << ": " << result.Error;
        EXPECT_EQ(result.Layout, options::TSchemeLayout::slVersion1) << entry.path();
        EXPECT_FALSE(scheme.Name.empty()) << entry.path();
        names.insert(scheme.Name);
    }
    EXPECT_GE(files, 3);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(files)) << "two examples share a name";
}

} // namespace
