#pragma once
// What a user sees on an X display, asked of the X server itself: where
// windows are, what the desktop reserves, and the pixels on the screen.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace support {

struct TPoint {
    int X = 0;
    int Y = 0;
};

// Right and bottom exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    bool operator==(const TRect&) const = default;
};

// A part of the screen as seen, 0xRRGGBB per pixel, row by row.
struct TPicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels;

    std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
    // A window that has not painted yet shows one colour only.
    bool IsUniform() const;
    bool operator==(const TPicture&) const = default;
};

// A viewable window, with its place on the screen.
struct TWindow {
    unsigned long Id = 0;
    TRect Area;
};

class TScreen {
public:
    // Connects to `display` (":N"); throws when it cannot.
    explicit TScreen(const std::string& display);
    ~TScreen();
    TScreen(const TScreen&) = delete;
    TScreen& operator=(const TScreen&) = delete;

    TRect Bounds() const;
    // The desktop minus what docks and panels reserve, as the window
    // manager publishes it; none before a window manager runs.
    std::optional<TRect> WorkArea() const;
    bool HasWindowManager() const;
    // Someone owns the system tray selection of the screen.
    bool HasTrayHost() const;
    // Publishes the work area as a window manager would, for a desktop that
    // runs none.
    void SetWorkArea(const TRect& area);
    // Paints the desktop behind all windows in one colour.
    void SetDesktopColour(std::uint32_t rgb);

    // The viewable windows that process `pid` made, wherever they stand
    // in the tree (in a window manager's frame, embedded in the tray).
    std::vector<TWindow> WindowsOf(pid_t pid) const;
    // The viewable windows that stand over all others on their own, as
    // menus and hints do (override-redirect, straight under the root),
    // whichever program made them.
    std::vector<TWindow> Popups() const;
    // A window's title as the window manager shows it (_NET_WM_NAME).
    std::string Title(const TWindow& window) const;
    // The part of `area` that lies on the screen; empty when none does.
    TPicture Grab(const TRect& area) const;

private:
    struct TConnection;
    std::unique_ptr<TConnection> FX;
};

} // namespace support
