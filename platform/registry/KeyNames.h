#pragma once
// Key and value names compare without regard to case, as the registry's do.
// Only ASCII letters fold: every name the programs use is ASCII.

#include <string>
#include <string_view>
#include <vector>

namespace registry {

inline constexpr char KeySeparator = '\\';

std::string FoldName(std::string_view name);
bool SameName(std::string_view a, std::string_view b);
// Orders names as their folded forms order.
struct TFoldedLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// "a\\b\\" -> {"a", "b"}: empty names between separators are dropped.
std::vector<std::string_view> SplitKeyPath(std::string_view path);
std::string JoinKeyPath(const std::vector<std::string_view>& names);
// The same as JoinKeyPath(SplitKeyPath(path)), without a view of every name.
std::string NormalizedKeyPath(std::string_view path);

// What a key name may hold: storable text without control characters, which
// would break the line of its section header.
bool IsStorableKeyName(std::string_view name);

// The text up to its first zero character, as the platform's calls take it.
std::string_view UpToNul(std::string_view text);

} // namespace registry
