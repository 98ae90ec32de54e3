#pragma once
// A shown dialog read as its user sees it: every control inside its parent's
// client area (a group box's below its title, a page control's pages below
// their tabs), no two siblings overlapping unless the design lays one over
// the other, and every caption as wide and high as the dialog's font makes
// it fitting its control. Each breach is one line naming the control.

#include <set>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace layoutcheck {

// Pairs of sibling names the design lets overlap (a frame around the texts
// it surrounds), each pair in either order.
using TOverlaps = std::set<std::pair<std::string, std::string>>;

std::vector<std::string> LayoutFaults(QWidget& dialog, const TOverlaps& designed = {});

} // namespace layoutcheck
