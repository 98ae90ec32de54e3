/*
 * Brackets a run of writes on one hive: construction begins the batch, Commit takes and applies
 * it, and destruction drops what is left.
 */
#include "platform/registry/RegistryBatch.h"

#include "platform/registry/Hive.h"
#include "platform/registry/HivePath.h"
#include "platform/registry/RegistryErrors.h"

#include <exception>

namespace registry {
namespace {

// The name a failed replacement is reported under.
std::string FirstValueName(const THiveBatch& batch) {
    // Key creations carry no value name and are passed over.
    for (const THiveWrite& write : batch.Writes)
        if (write.Name) return *write.Name;
    return batch.Refused.value_or(std::string());
}

} // namespace

TRegistryBatch::TRegistryBatch() : TRegistryBatch(THive::Shared(HivePath())) {}

TRegistryBatch::TRegistryBatch(std::shared_ptr<THive> hive) : FHive(std::move(hive)) {
    FHive->BeginBatch();
}

TRegistryBatch::~TRegistryBatch() {
    // Runs after a Commit too, when the batch has already been taken.
    FHive->DropBatch();
}

void TRegistryBatch::Commit() {
    // Taken before anything can throw, so the batch is over even when the replacement fails.
    const THiveBatch batch = FHive->TakeBatch();
    try {
        if (!batch.Writes.empty()) FHive->Apply(batch.Writes);
    } catch (const std::exception&) {
        throw RegistryError(SRegSetDataFailed, FirstValueName(batch));
    }
    // Raised last, so the writes gathered before the refused value have already been applied.
    if (batch.Refused) throw RegistryError(SRegSetDataFailed, *batch.Refused);
}

} // namespace registry
