// Where no libFuzzer is at hand: the fuzz target on a bounded run of random
// inputs, most of them mutations of a valid record, built with the address
// sanitizer so that a read past the input ends the run.

#include "options/SchemeFile.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

constexpr int Runs = 200000;
constexpr std::size_t LongestInput = 700;
constexpr std::uint32_t Seed = 20261221;

std::vector<std::uint8_t> ValidRecord() {
    options::TSchemeRecord record{};
    window::TScheme scheme;
    scheme.Name = "Seed";
    options::EncodeScheme(scheme, record);
    return {record.begin(), record.end()};
}

} // namespace

int main() {
    std::mt19937 random(Seed);
    const std::vector<std::uint8_t> valid = ValidRecord();
    std::uniform_int_distribution<std::size_t> size(0, LongestInput);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int run = 0; run < Runs; ++run) {
        std::vector<std::uint8_t> input;
        if (run % 2 == 0) {
            input.resize(size(random));
            for (auto& b : input)
                b = static_cast<std::uint8_t>(byte(random));
        } else {
            input = valid;
            input.resize(size(random) % (valid.size() + 64), 0);
            for (int flips = byte(random) % 8; flips > 0 && !input.empty(); --flips)
                input[size(random) % input.size()] = static_cast<std::uint8_t>(byte(random));
        }
        // A heap block of exactly the input's size: one byte past it is caught.
        std::vector<std::uint8_t> exact(input);
        exact.shrink_to_fit();
        LLVMFuzzerTestOneInput(exact.data(), exact.size());
    }
    std::printf("%d inputs decoded\n", Runs);
    return 0;
}
