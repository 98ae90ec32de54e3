#pragma once
// A drawn frame or line that groups controls; it takes no input and lies
// under the controls it surrounds.

#include "Control.h"

#include <string>

namespace vcl {

enum class TBevelShape { bsFrame, bsTopLine };
enum class TBevelStyle { bsLowered, bsRaised };

class TBevel : public TControl {
public:
    TBevel(TWinControl& parent, std::string name, TBevelShape shape = TBevelShape::bsFrame,
           TBevelStyle style = TBevelStyle::bsLowered);

    TBevelShape Shape() const { return FShape; }
    TBevelStyle Style() const { return FStyle; }
    void SetShape(TBevelShape shape);
    void SetStyle(TBevelStyle style);

private:
    TBevelShape FShape;
    TBevelStyle FStyle;
};

} // namespace vcl
