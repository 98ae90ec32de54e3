#pragma once
// The desktop's real global-shortcuts portal as KDE Plasma runs it, on the
// test's session bus and virtual display: the portal front end
// (xdg-desktop-portal), KDE's back end (xdg-desktop-portal-kde) and KDE's
// key daemon (kglobalaccel5, which takes the keys from the X server).
// Started by process id, stopped with the test.

#include "ChildProcess.h"
#include "Wait.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

// Everything a program prints on its standard output, once it has ended.
inline std::string OutputOf(const std::vector<std::string>& arguments) {
    using namespace std::chrono_literals;
    support::TRunningProgram program(arguments);
    std::string output;
    while (const std::optional<std::string> line = program.ReadLine(5s))
        output += *line + "\n";
    return output;
}

class TPortalStack {
public:
    static bool Installed() {
        return std::filesystem::exists(KeyDaemon) && std::filesystem::exists(FrontEnd) &&
               std::filesystem::exists(KdeBackEnd);
    }

    explicit TPortalStack(const std::string& folder) {
        using namespace std::chrono_literals;
        const std::string home = folder + "/portal-home";
        std::filesystem::create_directories(home + "/runtime");
        std::filesystem::permissions(home + "/runtime", std::filesystem::perms::owner_all);
        // Its own settings and shortcuts files; on X11, as kglobalaccel grabs there.
        const support::TProgramOptions options{
            {"XDG_CURRENT_DESKTOP=KDE", "XDG_CONFIG_HOME=" + home + "/config",
             "XDG_DATA_HOME=" + home + "/data", "XDG_CACHE_HOME=" + home + "/cache",
             "XDG_RUNTIME_DIR=" + home + "/runtime", "HOME=" + home,
             "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"},
            folder + "/portal.log",
            false};
        for (const char* program : {KeyDaemon, KdeBackEnd, FrontEnd}) {
            FPrograms.push_back(std::make_unique<support::TRunningProgram>(
                std::vector<std::string>{program}, options));
            FReady = support::WaitUntil([&] { return Owned(NameOf(program)); }, 10s);
            if (!FReady) return;
        }
    }

    // All three answer on the bus.
    bool Ready() const { return FReady; }

    // Whether the key daemon holds the program's shortcuts with their keys
    // (and so takes those keys from the X server): the last of them, the
    // one it is given last, has one.
    static bool HoldsShortcuts() {
        const std::string keys =
            OutputOf({"gdbus", "call", "--session", "--dest", "org.kde.kglobalaccel",
                      "--object-path", "/kglobalaccel", "--method", "org.kde.KGlobalAccel.shortcut",
                      "['korvane', 'preset4', '', '']"});
        return keys.find("([") != std::string::npos;
    }

private:
    static constexpr const char* KeyDaemon = "/usr/bin/kglobalaccel5";
    static constexpr const char* KdeBackEnd =
        "/usr/lib/x86_64-linux-gnu/libexec/xdg-desktop-portal-kde";
    static constexpr const char* FrontEnd = "/usr/libexec/xdg-desktop-portal";

    static std::string NameOf(const std::string& program) {
        if (program == KeyDaemon) return "org.kde.kglobalaccel";
        if (program == KdeBackEnd) return "org.freedesktop.impl.portal.desktop.kde";
        return "org.freedesktop.portal.Desktop";
    }

    static bool Owned(const std::string& name) {
        return OutputOf({"gdbus", "call", "--session", "--dest", "org.freedesktop.DBus",
                         "--object-path", "/org/freedesktop/DBus", "--method",
                         "org.freedesktop.DBus.NameHasOwner", name})
                   .find("true") != std::string::npos;
    }

    std::vector<std::unique_ptr<support::TRunningProgram>> FPrograms;
    bool FReady = false;
};

} // namespace e2e
