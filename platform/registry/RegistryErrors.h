#pragma once
// The store's exception and the framework's message texts, in which %s
// stands for the value's name.

#include "platform/vcl/Exception.h"

#include <string_view>

namespace registry {

class ERegistryException : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

inline constexpr std::string_view SInvalidRegType = "Invalid data type for '%s'";
inline constexpr std::string_view SRegGetDataFailed = "Failed to get data for '%s'";
inline constexpr std::string_view SRegSetDataFailed = "Failed to set data for '%s'";

ERegistryException RegistryError(std::string_view pattern, std::string_view valueName);

} // namespace registry
