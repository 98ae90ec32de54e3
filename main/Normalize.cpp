// Normalize: the button drawn released, then the steps the options choose,
// written by the mixer controller.

#include "unMain.h"

namespace unMain {

void TfmMain::Normalize() {
    FDisplay.DrawNormalizeButton(false);
    FController.Normalize({FSettings.FNormalizeTreble, FSettings.FNormalizeBass,
                           FSettings.FNormalizeBalance, FSettings.FNormalizeVolume});
}

} // namespace unMain
