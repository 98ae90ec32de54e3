// The dialog's value in and out: every control it edits, filled in the
// order the main window's values arrive and read back after "OK".

#include "unOptions.h"

namespace unOptions {

// Copies a TOptionValues into the dialog's controls and later builds a fresh one from what they
// hold. The two directions mirror each other field by field, so an option added to one needs its
// counterpart in the other. Filling is order-sensitive in the double-click group, because the
// launch texts also move the radio choice. The scheme and the sound card go through helpers of
// their own, since neither maps onto a single plain control value.
void TfmOptions::SetValues(const TOptionValues& values) {
    SetScheme(values.Scheme);
    SpinEdit2.SetValue(values.IdleTime);
    // Each text selects "Launch the application: "; the double-click
    // option after them puts the pair where the window has it.
    edLaunchPath.SetText(values.LaunchPath);
    edLaunchName.SetText(values.LaunchName);
    cbGlobalHotkeys.SetChecked(values.GlobalHotkeys);
    cbIdleMinimize.SetChecked(values.IdleMinimize);
    cbAlwaysontop.SetChecked(values.AlwaysOnTop);
    cbTrayAdjust.SetChecked(values.TrayAdjust);
    cbHideIfNotInUse.SetChecked(values.HideIfNotInUse);
    cbMinimizeintray.SetChecked(values.MinimizeInTray);
    cbShowtooltips.SetChecked(values.ShowTooltips);
    (values.DoubleClickMute ? rbMute : rbLaunch).SetChecked(true);
    cbReverse.SetChecked(values.Reverse);
    cbNormalizeBass.SetChecked(values.NormalizeBass);
    cbNormalizeTreble.SetChecked(values.NormalizeTreble);
    cbNormalizeBalance.SetChecked(values.NormalizeBalance);
    cbNormalizeVolume.SetChecked(values.NormalizeVolume);
    cbStorePosition.SetChecked(values.StorePosition);
    cbMediaKeys.SetChecked(values.MediaKeys);
    cbNotifyChanges.SetChecked(values.NotifyChanges);
    // A card missing from the current list is added as an extra item, so a device that is
    // unplugged now still survives an OK.
    SetSoundCard(values.SoundCard);
    for (int preset = 1; preset <= window::PresetCount; ++preset) {
        // Presets count from 1 in the controls and from 0 in the arrays: preset 1 takes
        // PresetNames[0].
        edPresetName(preset).SetText(values.PresetNames[preset - 1]);
        cbShowPresetIcon(preset).SetChecked(values.ShowPresetIcons[preset - 1]);
    }
}

TOptionValues TfmOptions::Values() const {
    TOptionValues values;
    values.Scheme = Scheme();
    values.IdleTime = SpinEdit2.Value();
    values.LaunchPath = edLaunchPath.Text();
    values.LaunchName = edLaunchName.Text();
    values.GlobalHotkeys = cbGlobalHotkeys.Checked();
    values.IdleMinimize = cbIdleMinimize.Checked();
    values.AlwaysOnTop = cbAlwaysontop.Checked();
    values.TrayAdjust = cbTrayAdjust.Checked();
    values.HideIfNotInUse = cbHideIfNotInUse.Checked();
    values.MinimizeInTray = cbMinimizeintray.Checked();
    values.ShowTooltips = cbShowtooltips.Checked();
    // One flag covers the pair; the launch texts above are returned even while Mute is chosen.
    values.DoubleClickMute = rbMute.Checked();
    values.Reverse = cbReverse.Checked();
    values.NormalizeBass = cbNormalizeBass.Checked();
    values.NormalizeTreble = cbNormalizeTreble.Checked();
    values.NormalizeBalance = cbNormalizeBalance.Checked();
    values.NormalizeVolume = cbNormalizeVolume.Checked();
    values.StorePosition = cbStorePosition.Checked();
    values.MediaKeys = cbMediaKeys.Checked();
    values.NotifyChanges = cbNotifyChanges.Checked();
    // The list's first item comes back as an empty string, the same form SetSoundCard takes for
    // the default.
    values.SoundCard = SoundCard();
    for (int preset = 1; preset <= window::PresetCount; ++preset) {
        values.PresetNames[preset - 1] = edPresetName(preset).Text();
        values.ShowPresetIcons[preset - 1] = cbShowPresetIcon(preset).Checked();
    }
    return values;
}

} // namespace unOptions
