#pragma once
// The options dialog on its own: made with no stored state of its own (as on
// the first opening) and no window to preview into.

#include "options/unOptions.h"

#include <optional>

namespace dialogstest {

class NoDialogState final : public unOptions::TDialogStateStore {
public:
    std::optional<unOptions::TDialogState> Read() override { return std::nullopt; }
    void Write(const unOptions::TDialogState&) override {}
};

struct OptionsDialog {
    NoDialogState Store;
    unOptions::TfmOptions Dialog{Store, "/", {}};
};

} // namespace dialogstest
