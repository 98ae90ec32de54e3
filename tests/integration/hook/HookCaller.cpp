// hook_caller: another program that loads the hook library by its file
// name, as the main program does, and calls its exports in order:
//
//   hook_caller set:HANDLE call:CODE:WPARAM:LPARAM ...
//
// It prints "set true|false" and "call RESULT" for each, one a line. It
// lives beside libKRVHOOK.so.

#include "hook/KRVHOOK.h"
#include "platform/loader/Library.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* LibraryName = "KRVHOOK.dll";
constexpr int Failed = 1;

using TSetMainHandle = decltype(&SetMainHandle);
using TKeyboardProc = decltype(&KeyboardProc);

// "call:0:77:0x320001" as {"call", "0", "77", "0x320001"}.
std::vector<std::string> Fields(const std::string& command) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t end; (end = command.find(':', start)) != std::string::npos; start = end + 1)
        fields.push_back(command.substr(start, end - start));
    fields.push_back(command.substr(start));
    return fields;
}

long long Number(const std::string& text) {
    return std::strtoll(text.c_str(), nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    loader::TLibraryHandle library = loader::LoadLibrary(LibraryName);
    const auto setMainHandle =
        reinterpret_cast<TSetMainHandle>(loader::GetProcAddress(library, "SetMainHandle"));
    const auto keyboardProc =
        reinterpret_cast<TKeyboardProc>(loader::GetProcAddress(library, "KeyboardProc"));
    if (!setMainHandle || !keyboardProc) {
        std::printf("loaded false\n");
        return Failed;
    }
    for (int i = 1; i < argc; ++i) {
        const std::vector<std::string> fields = Fields(argv[i]);
        if (fields.size() == 2 && fields[0] == "set") {
            const bool stored = setMainHandle(static_cast<std::uint32_t>(Number(fields[1])));
            std::printf("set %s\n", stored ? "true" : "false");
        } else if (fields.size() == 4 && fields[0] == "call") {
            const keyboard::LRESULT result =
                keyboardProc(static_cast<int>(Number(fields[1])),
                             static_cast<keyboard::WPARAM>(Number(fields[2])),
                             static_cast<keyboard::LPARAM>(Number(fields[3])));
            std::printf("call %lld\n", static_cast<long long>(result));
        } else {
            std::printf("unknown %s\n", argv[i]);
            return Failed;
        }
    }
    std::fflush(stdout);
    loader::FreeLibrary(library);
    return 0;
}
