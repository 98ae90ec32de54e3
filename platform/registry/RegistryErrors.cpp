/*
 * Builds the store's exceptions by putting the value's name in place of the first %s of a message;
 * a pattern without one is used unchanged.
 */
#include "platform/registry/RegistryErrors.h"

#include <string>

namespace registry {

ERegistryException RegistryError(std::string_view pattern, std::string_view valueName) {
    constexpr std::string_view Placeholder = "%s";
    std::string message(pattern);
    if (const std::size_t at = message.find(Placeholder); at != std::string::npos)
        message.replace(at, Placeholder.size(), valueName);
    return ERegistryException(message);
}

} // namespace registry
