#pragma once
// A small panel that shows a colour in a lowered frame. Pressing the mouse
// on it and moving drags it; every colour panel takes a drop: the target
// takes the colour of the dragged panel, then OnDragDrop runs (also when a
// panel is dropped on itself). OnClick follows a click without a drag.

#include "Control.h"

#include "platform/gfx/Color.h"

#include <functional>
#include <string>

namespace vcl {

class TColorPanel : public TControl {
public:
    TColorPanel(TWinControl& parent, std::string name);
    ~TColorPanel() override;

    gfx::TColor Color() const { return FColor; }
    void SetColor(gfx::TColor colour);

    // Whether a drag from `source` may end here; every panel by default.
    std::function<bool(TColorPanel& source)> OnDragOver;
    // Runs after the colour was taken over.
    std::function<void(TColorPanel& source)> OnDragDrop;
    std::function<void()> OnClick;

    // A drop of `source` on this panel, as the end of the user's drag.
    // False when OnDragOver refused it.
    bool DragDrop(TColorPanel& source);

    // What a drag carries: the panel's number among the live panels.
    int DragId() const { return FDragId; }
    static TColorPanel* FromDragId(int id);

private:
    gfx::TColor FColor = 0;
    int FDragId;
};

// The toolkit's format of a colour panel's drag.
inline constexpr char ColorPanelDragFormat[] = "application/x-korvane-color-panel";

} // namespace vcl
