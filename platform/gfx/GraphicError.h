#pragma once
// A picture that cannot be read; its message says what is wrong and where.

#include "platform/vcl/Exception.h"

namespace gfx {

class EInvalidGraphic : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

} // namespace gfx
