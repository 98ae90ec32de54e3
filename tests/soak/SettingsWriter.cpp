// settings_writer FILE: writes the settings file as the program does, over
// and over, until it is killed: a shutdown batch of BatchSize values that
// all hold the round's number, then one value on its own, as a scheme
// change writes it. After each completed write it prints "batch N" or
// "single N". It starts from the number the file holds, so the numbers
// only grow from one writer to the next.

#include "main/SettingsKeys.h"
#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryBatch.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int BatchSize = 20;

registry::TRegistry MainKey(const std::shared_ptr<registry::THive>& hive) {
    registry::TRegistry reg(hive);
    reg.SetRootKey(registry::HKEY_LOCAL_MACHINE);
    reg.OpenKey(unMain::MainKey, true);
    return reg;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const auto hive = std::make_shared<registry::THive>(argv[1]);
    int round = MainKey(hive).TryReadInteger("Single").value_or(0);
    for (;;) {
        ++round;
        {
            registry::TRegistryBatch batch(hive);
            registry::TRegistry reg = MainKey(hive);
            for (int value = 0; value < BatchSize; ++value)
                reg.WriteInteger("Batch" + std::to_string(value), round);
            batch.Commit();
        }
        std::printf("batch %d\n", round);
        std::fflush(stdout);
        MainKey(hive).WriteInteger("Single", round);
        std::printf("single %d\n", round);
        std::fflush(stdout);
    }
}
