#pragma once
// A desktop notification of the level after a change the user made
// without seeing the window (the tray icon's wheel, a volume key, a
// hotkey), when "Notify volume changes" is on. One notification, replaced
// by the next change, never a stack.

#include "Settings.h"
#include "platform/session/DesktopNotice.h"
#include "platform/vcl/Form.h"
#include "window/MixerState.h"

namespace unMain {

// What the notification says: "Volume 47", muted "Volume 47 (muted)", the
// level also as the bar's value (0..100) and in the themed icon's name.
session::TNotice VolumeNotice(int level, bool muted);

class TChangeNotice {
public:
    TChangeNotice(const TSettings& settings, const vcl::TForm& form,
                  const window::TMixerState& state)
        : FSettings(settings), FForm(form), FState(state) {}

    // After such a change, with the values as written: shows the
    // notification when it is wanted and the window is hidden.
    void Changed();

private:
    const TSettings& FSettings;
    const vcl::TForm& FForm;
    const window::TMixerState& FState;
    session::TDesktopNotice FNotice{ProgramName};
};

} // namespace unMain
