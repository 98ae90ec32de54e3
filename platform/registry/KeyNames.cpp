/*
 * Folds, compares, splits and joins key names and paths. Comparison happens in place on
 * ASCII-folded bytes, while the split and joined forms keep the caller's spelling. SplitKeyPath
 * returns views into its argument, so that text must outlive them.
 */
#include "platform/registry/KeyNames.h"

#include "platform/registry/Utf.h"

#include <algorithm>

namespace registry {
namespace {

constexpr unsigned char FirstPrintable = ' ';

// Depends on no locale and leaves the bytes of multi-byte UTF-8 characters untouched.
char FoldChar(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string FoldName(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldChar);
    return folded;
}

bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return FoldChar(x) == FoldChar(y); });
}

// Paths in one file share long starts spelled alike: those are skipped
// without folding, and only where the bytes differ are the letters folded.
bool TFoldedLess::operator()(std::string_view a, std::string_view b) const {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t at = 0;; ++at) {
        at = static_cast<std::size_t>(
            std::mismatch(a.begin() + at, a.begin() + common, b.begin() + at).first - a.begin());
        if (at == common) return a.size() < b.size();
        // Compared as unsigned, so UTF-8 bytes from 0x80 up sort after ASCII even where char is
        // signed.
        const auto x = static_cast<unsigned char>(FoldChar(a[at]));
        const auto y = static_cast<unsigned char>(FoldChar(b[at]));
        if (x != y) return x < y;
    }
}

std::vector<std::string_view> SplitKeyPath(std::string_view path) {
    std::vector<std::string_view> names;
    while (!path.empty()) {
        const std::size_t end = std::min(path.find(KeySeparator), path.size());
        if (end > 0) names.push_back(path.substr(0, end));
        // The last name has no separator after it, so end + 1 would pass the end without the min.
        path.remove_prefix(std::min(end + 1, path.size()));
    }
    return names;
}

std::string JoinKeyPath(const std::vector<std::string_view>& names) {
    std::string path;
    for (std::string_view name : names) {
        if (!path.empty()) path += KeySeparator;
        path += name;
    }
    return path;
}

std::string NormalizedKeyPath(std::string_view path) {
    std::string normalized;
    normalized.reserve(path.size());
    for (std::size_t at = 0; at < path.size(); ++at) {
        if (path[at] != KeySeparator) {
            // Drops leading and repeated separators; one trailing separator can remain and is
            // removed after the loop.
            normalized += path[at];
        } else if (!normalized.empty() && normalized.back() != KeySeparator) {
            normalized += KeySeparator;
        }
    }
    if (!normalized.empty() && normalized.back() == KeySeparator) normalized.pop_back();
    return normalized;
}

bool IsStorableKeyName(std::string_view name) {
    return IsStorableText(name) && std::none_of(name.begin(), name.end(), [](char c) {
               // Without the cast, a signed char would make every non-ASCII byte negative and
               // refuse it as a control character.
               return static_cast<unsigned char>(c) < FirstPrintable;
           });
}

std::string_view UpToNul(std::string_view text) {
    // With no zero character, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\0'));
}

} // namespace registry
