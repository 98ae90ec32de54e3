// The settings file's reader on any text: it must not crash or read past
// the input, a file it reads is written back byte for byte, and what is
// written into it and read back reads the same, with every other value of
// the file as it was.

#include "platform/registry/HiveDocument.h"
#include "platform/registry/KeyNames.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using namespace registry;

void Require(bool holds) {
    if (!holds) std::abort();
}

// The key and value of one write, taken from the input itself so that the
// fuzzer steers them too; names the file cannot hold are refused.
struct TFuzzWrite {
    std::string Subkey;
    std::string Name;
    TRegValue Value;
};

TFuzzWrite WriteFrom(std::string_view text) {
    const std::size_t split = text.size() / 3;
    TFuzzWrite write;
    // As the registry objects hand paths on: without empty names.
    write.Subkey = NormalizedKeyPath("SOFTWARE\\" + std::string(text.substr(0, split % 40)));
    write.Name = std::string(text.substr(split, split % 20));
    write.Value = text.size() % 2 == 0
                      ? TRegValue::OfInteger(static_cast<std::uint32_t>(text.size() * 2654435761u))
                      : TRegValue::OfText(TRegDataType::rdString,
                                          std::string(text.substr(2 * split, split % 30)));
    return write;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = THiveDocument::Parse(text);
    if (!document) return 0;
    Require(document->Text() == text);

    const TFuzzWrite write = WriteFrom(text);
    const TRegValue* before = document->FindValue(HKEY_CURRENT_USER, "Software", "Probe");
    const std::optional<TRegValue> probe = before ? std::optional(*before) : std::nullopt;
    try {
        document->SetValue(HKEY_LOCAL_MACHINE, write.Subkey, write.Name, write.Value);
    } catch (const std::invalid_argument&) {
        Require(document->Text() == text); // refused before anything changed
        return 0;
    }
    const std::string written = document->Text();
    const auto reread = THiveDocument::Parse(written);
    Require(reread.has_value());
    Require(reread->Text() == written);
    const TRegValue* value = reread->FindValue(HKEY_LOCAL_MACHINE, write.Subkey, write.Name);
    Require(value && *value == write.Value);
    const TRegValue* after = reread->FindValue(HKEY_CURRENT_USER, "Software", "Probe");
    Require(probe ? after && *after == *probe : after == nullptr);
    return 0;
}
