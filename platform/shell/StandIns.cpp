// Stand-ins, best first: the sound server's own mixers, the desktops' sound
// settings, and last ALSA's mixer in a terminal. The control panel prefers
// the desktops' settings, the mixer the dedicated mixers.

#include "platform/shell/StandIns.h"

#include "platform/shell/ProgramSearch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace shell {

namespace {

// Words are filled from the front: Words[0] is the program that Installed looks up, and the empty
// rest is dropped when the command line is built.
struct TStandIn {
    std::array<std::string_view, 3> Words; // the command line; unused words are empty
    std::string_view AlsoNeeds = {};       // a program the command runs in turn
};

constexpr std::string_view AlsaMixer = "alsamixer";

constexpr TStandIn PulseMixer{{"pavucontrol"}};
constexpr TStandIn PulseMixerQt{{"pavucontrol-qt"}};
constexpr TStandIn PipeWireMixer{{"pwvucontrol"}};
constexpr TStandIn MateMixer{{"mate-volume-control"}};
constexpr TStandIn GnomeSound{{"gnome-control-center", "sound"}};
constexpr TStandIn PlasmaSound{{"systemsettings", "kcm_pulseaudio"}};
// The terminal can be present without the mixer it runs, so AlsoNeeds names that too; otherwise
// this entry would be chosen and the terminal would have nothing to run.
constexpr TStandIn DebianTerminalMixer{{"x-terminal-emulator", "-e", AlsaMixer}, AlsaMixer};
constexpr TStandIn XtermMixer{{"xterm", "-e", AlsaMixer}, AlsaMixer};

constexpr std::array MixerStandIns{PulseMixer, PulseMixerQt, PipeWireMixer,       MateMixer,
                                   GnomeSound, PlasmaSound,  DebianTerminalMixer, XtermMixer};
constexpr std::array SoundSettingsStandIns{GnomeSound,          PlasmaSound,   PulseMixer,
                                           PulseMixerQt,        PipeWireMixer, MateMixer,
                                           DebianTerminalMixer, XtermMixer};

// These names are compared with lowered text, so they must be written in lower case themselves.
constexpr std::string_view MixerName = "sndvol32";
constexpr std::string_view RunDllName = "rundll32";
constexpr std::string_view ControlPanelEntry = "shell32.dll,control_rundll";
constexpr std::string_view MultimediaApplet = "mmsys.cpl";
constexpr std::string_view ProgramExtension = ".exe";

std::string Lower(std::string_view text) {
    std::string lower(text);
    // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes of
    // UTF-8 text can be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return lower;
}

// The program's name without a Windows or Unix folder and without ".exe".
std::string ProgramName(std::string_view word) {
    // Both separators count, whichever comes last: "C:\WINDOWS\SNDVOL32.EXE" becomes
    // "sndvol32.exe", then "sndvol32".
    const std::size_t slash = word.find_last_of("\\/");
    std::string name = Lower(slash == std::string_view::npos ? word : word.substr(slash + 1));
    if (name.ends_with(ProgramExtension)) name.resize(name.size() - ProgramExtension.size());
    return name;
}

// Accepts "mmsys.cpl" alone or followed by a comma, so "mmsys.cpl,,1" matches and "mmsys.cplx"
// does not.
bool IsMultimediaApplet(std::string_view word) {
    const std::string applet = Lower(word);
    return applet == MultimediaApplet ||
           (applet.starts_with(MultimediaApplet) && applet[MultimediaApplet.size()] == ',');
}

bool Installed(const TStandIn& standIn) {
    if (FindProgram(standIn.Words[0]).Error != 0) return false;
    return standIn.AlsoNeeds.empty() || FindProgram(standIn.AlsoNeeds).Error == 0;
}

template <std::size_t N>
std::vector<std::string> FirstInstalled(const std::array<TStandIn, N>& standIns) {
    for (const TStandIn& standIn : standIns) {
        if (!Installed(standIn)) continue;
        std::vector<std::string> words;
        // Skipping the unused words keeps empty arguments out of the argument vector: PulseMixer
        // gives one word, GnomeSound two.
        for (const std::string_view word : standIn.Words)
            if (!word.empty()) words.emplace_back(word);
        return words;
    }
    return {};
}

} // namespace

// ShellExecuteOpen passes its whole text as a single word, so a mixer path with blanks still
// matches there. The control panel command needs three words and matches only after WinExec has
// split it.
std::optional<TWellKnownCommand> MatchWellKnown(const std::vector<std::string>& words) {
    if (words.empty()) return std::nullopt;
    const std::string program = ProgramName(words[0]);
    if (program == MixerName) return TWellKnownCommand::wkMixer;
    // The size test must come before words[1] and words[2] are read. Words after the third are
    // ignored.
    if (program == RunDllName && words.size() >= 3 && Lower(words[1]) == ControlPanelEntry &&
        IsMultimediaApplet(words[2]))
        return TWellKnownCommand::wkSoundSettings;
    return std::nullopt;
}

std::vector<std::string> FindStandIn(TWellKnownCommand command) {
    return command == TWellKnownCommand::wkMixer ? FirstInstalled(MixerStandIns)
                                                 : FirstInstalled(SoundSettingsStandIns);
}

} // namespace shell
