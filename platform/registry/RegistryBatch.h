#pragma once
// Many writes in one replacement of the settings file. While a batch is
// open, every registry object on its hive gathers its writes instead of
// writing them; Commit replaces the file once, under the lock, with the
// writes in the order they were made, so a later write of a value wins as it
// would have one by one. Reads meanwhile see the gathered writes.

#include <memory>

namespace registry {

class THive;

class TRegistryBatch {
public:
    // On the process-wide hive at HivePath().
    TRegistryBatch();
    explicit TRegistryBatch(std::shared_ptr<THive> hive);
    // Writes not committed are dropped.
    ~TRegistryBatch();
    TRegistryBatch(const TRegistryBatch&) = delete;
    TRegistryBatch& operator=(const TRegistryBatch&) = delete;

    // Writes what was gathered and ends the batch. A value the file cannot
    // hold stops the batch there: the writes before it are written, and
    // ERegistryException "Failed to set data for '%s'" names it. A file that
    // cannot be replaced raises the same, naming the first value written.
    void Commit();

private:
    std::shared_ptr<THive> FHive;
};

} // namespace registry
