// Where no libFuzzer is at hand: the settings reader's fuzz target on a
// bounded run of random files, built from the pieces a settings file is
// made of (headers, sections, values of every type, continued hex data,
// comments, blank lines) mixed with random bytes, under the address
// sanitizer so that a read past the input ends the run.

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr int Runs = 20000;
constexpr int LongestFile = 40; // pieces
constexpr std::uint32_t Seed = 20261221;

const std::vector<std::string> Pieces = {
    "Windows Registry Editor Version 5.00\r\n",
    "REGEDIT4\n",
    "\n",
    "\r\n",
    "   \t\n",
    "; a comment\n",
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]\n",
    "[HKEY_CURRENT_USER\\Software]\n",
    "[HKEY_CURRENT_USER\\Software\\a\\\\b\\]\n",
    "[-HKEY_CURRENT_USER\\Gone]\n",
    "[HKEY_CLASSES_ROOT\\Other]\n",
    "[ broken\n",
    "\"Probe\"=dword:0000002a\n",
    "\"X\"=dword:00000010\n",
    "\"Name\"=\"text with \\\"quotes\\\" and \\\\\"\n",
    "\"Cut\"=\"no end\n",
    "@=\"default\"\n",
    "\"Gone\"=-\n",
    "\"Path\"=hex(2):25,00,41,00,00,00\n",
    "\"Bytes\"=hex:01,02,\\\n",
    "  03,04,\\\n",
    "  05\n",
    "\"Odd\"=hex(7):00\n",
    "\"Big\"=dword:fffffffff\n",
    "\xEF\xBB\xBF",
    "\xFF\xFE",
};

} // namespace

int main() {
    std::mt19937 random(Seed);
    std::uniform_int_distribution<std::size_t> piece(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, LongestFile);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < Runs; ++run) {
        // Most files start as settings files do, so the reader goes deep.
        std::string file = run % 4 == 0 ? std::string() : Pieces[0];
        for (int at = length(random); at > 0; --at) {
            file += Pieces[piece(random)];
            if (byte(random) < 16 && !file.empty())
                file[static_cast<std::size_t>(byte(random)) % file.size()] =
                    static_cast<char>(byte(random));
        }
        // A heap block of exactly the input's size: one byte past it is caught.
        std::vector<std::uint8_t> exact(file.begin(), file.end());
        exact.shrink_to_fit();
        LLVMFuzzerTestOneInput(exact.data(), exact.size());
    }
    std::printf("%d settings files read\n", Runs);
    return 0;
}
