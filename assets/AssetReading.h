#pragma once
// Reading a compiled-in picture, with errors that name the asset.

#include "platform/gfx/Xpm.h"
#include "platform/vcl/Exception.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace assets {

// Raises gfx::EInvalidGraphic naming the asset when its XPM is damaged.
gfx::TXpmImage ReadAsset(std::string_view name, std::span<const char* const> xpm);

// The error for a name that no asset of the kind ("picture", "image list") has.
vcl::Exception UnknownAsset(std::string_view kind, std::string_view name);

// The names of a table of sources, in table order.
template <typename TSource, std::size_t Count>
constexpr std::array<std::string_view, Count> NamesOf(const TSource (&sources)[Count]) {
    std::array<std::string_view, Count> names{};
    for (std::size_t i = 0; i < Count; ++i)
        names[i] = sources[i].Name;
    return names;
}

} // namespace assets
