#pragma once
// The Windows programs the settings name by default, and the desktop programs
// that stand in for them when no program of that name exists: the volume
// mixer "SNDVOL32.EXE" and the multimedia control panel
// "rundll32.exe shell32.dll,Control_RunDLL mmsys.cpl".

#include <optional>
#include <string>
#include <vector>

namespace shell {

enum class TWellKnownCommand { wkMixer, wkSoundSettings };

// Which well-known command the words of a command line are, if any. Names
// compare without regard to case, with or without ".exe"; the mixer may carry
// a Windows folder and arguments, the control panel may select a page
// ("mmsys.cpl,,1").
std::optional<TWellKnownCommand> MatchWellKnown(const std::vector<std::string>& words);

// The command line of the first stand-in whose programs are all on PATH, best
// first; empty when none is installed.
std::vector<std::string> FindStandIn(TWellKnownCommand command);

} // namespace shell
