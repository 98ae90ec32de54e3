#pragma once
// Hands the toolkit's accessibility layer the elements of forms that carry
// accessible content (see Accessible.h). Installed once, before the first
// form is asked for.

namespace vcl {

// The name of the property by which a form's widget points at its form.
inline constexpr const char* AccessibleFormProperty = "vclAccessibleForm";

void InstallFormAccessibility();

} // namespace vcl
