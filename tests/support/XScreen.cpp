/*
 * Answers questions about an X display through Xlib, over one connection that the constructor
 * opens and the destructor closes. Desktop facts come from root window properties and the tray
 * selection, windows from the window tree, and pixels from an image of the root. Window and
 * property queries ask the server on each call and keep nothing, so callers can poll them. Errors
 * are swallowed by a handler, so a failed property read shows up as an empty result.
 */
#include "XScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <stdexcept>

namespace support {
namespace {

// Windows come and go while we look; a vanished one is simply skipped.
int IgnoreError(Display*, XErrorEvent*) {
    // Xlib's default handler would end the process here; the returned value is ignored.
    return 0;
}

// Up to `count` 32-bit items of a property; empty when it is missing.
std::vector<unsigned long> CardinalProperty(Display* display, Window window, Atom property,
                                            Atom type, long count) {
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    if (XGetWindowProperty(display, window, property, 0, count, False, type, &actualType, &format,
                           &items, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        // Copied, since the buffer is freed below. A property of another type than asked for comes
        // back with no items, which leaves the result empty.
        values.assign(longs, longs + items);
    }
    if (data) XFree(data);
    return values;
}

// Cuts one colour out of a pixel by shifting it down to the mask's lowest set bit: pixel 0x123456
// with mask 0x00FF00 shifts by 8 and gives 0x34. A zero mask has no such bit and must return
// before the loop looks for one.
int ChannelOf(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1UL) == 0)
        ++shift;
    return static_cast<int>((pixel & mask) >> shift);
}

} // namespace

// Looks for the first two neighbours that differ; finding none means one colour. An empty picture
// therefore counts as uniform too.
bool TPicture::IsUniform() const {
    return std::adjacent_find(Pixels.begin(), Pixels.end(), std::not_equal_to<>()) == Pixels.end();
}

struct TScreen::TConnection {
    Display* Server = nullptr;
    Window Root = 0;
};

TScreen::TScreen(const std::string& display) : FX(std::make_unique<TConnection>()) {
    // The handler is process-wide, so it covers every Xlib connection in this process, not just
    // this one.
    XSetErrorHandler(IgnoreError);
    FX->Server = XOpenDisplay(display.c_str());
    if (!FX->Server) throw std::runtime_error("cannot connect to display " + display);
    FX->Root = DefaultRootWindow(FX->Server);
}

TScreen::~TScreen() {
    if (FX->Server) XCloseDisplay(FX->Server);
}

TRect TScreen::Bounds() const {
    const int screen = DefaultScreen(FX->Server);
    return {0, 0, DisplayWidth(FX->Server, screen), DisplayHeight(FX->Server, screen)};
}

std::optional<TRect> TScreen::WorkArea() const {
    const Atom workArea = XInternAtom(FX->Server, "_NET_WORKAREA", False);
    const auto values = CardinalProperty(FX->Server, FX->Root, workArea, XA_CARDINAL, 4);
    // The property can hold four values per virtual desktop; only the first four are read, and
    // fewer count as no work area.
    if (values.size() < 4) return std::nullopt;
    return TRect{static_cast<int>(values[0]), static_cast<int>(values[1]),
                 static_cast<int>(values[2]), static_cast<int>(values[3])};
}

bool TScreen::HasWindowManager() const {
    const Atom check = XInternAtom(FX->Server, "_NET_SUPPORTING_WM_CHECK", False);
    const auto child = CardinalProperty(FX->Server, FX->Root, check, XA_WINDOW, 1);
    // If the named window is already gone, the second read is empty and differs from the first, so
    // the answer is false.
    if (child.empty()) return false;
    // The check window names itself, so a stale property is not taken.
    return CardinalProperty(FX->Server, child[0], check, XA_WINDOW, 1) == child;
}

bool TScreen::HasTrayHost() const {
    // The selection's name ends in the screen number, "_NET_SYSTEM_TRAY_S0" for screen 0.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(FX->Server));
    const Atom selection = XInternAtom(FX->Server, name.c_str(), False);
    return XGetSelectionOwner(FX->Server, selection) != None;
}

void TScreen::SetWorkArea(const TRect& area) {
    const Atom workArea = XInternAtom(FX->Server, "_NET_WORKAREA", False);
    // Format 32 means an array of longs to Xlib, even where a long has 64 bits; an array of ints
    // would be misread.
    const long values[] = {area.Left, area.Top, area.Width, area.Height};
    XChangeProperty(FX->Server, FX->Root, workArea, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 4);
    XSync(FX->Server, False);
}

void TScreen::SetDesktopColour(std::uint32_t rgb) {
    // The colour goes in as a raw pixel value, which fits a visual laid out as 0xRRGGBB. A new
    // background shows only once the window is cleared, hence the next call.
    XSetWindowBackground(FX->Server, FX->Root, rgb);
    XClearWindow(FX->Server, FX->Root);
    XSync(FX->Server, False);
}

// The 256 below counts 32-bit units, so up to 1024 bytes of title are read. A window without the
// property gives an empty string.
std::string TScreen::Title(const TWindow& window) const {
    const Atom name = XInternAtom(FX->Server, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(FX->Server, "UTF8_STRING", False);
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(FX->Server, window.Id, name, 0, 256, False, utf8, &actualType, &format,
                           &items, &after, &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return title;
}

// Walks the whole tree from the root with a stack instead of recursion. Children are queued before
// the window itself is tested, so a match inside another program's frame is still reached. Only
// windows that carry _NET_WM_PID can match.
std::vector<TWindow> TScreen::WindowsOf(pid_t pid) const {
    const Atom pidAtom = XInternAtom(FX->Server, "_NET_WM_PID", False);
    std::vector<TWindow> found;
    std::vector<Window> pending{FX->Root};
    while (!pending.empty()) {
        const Window window = pending.back();
        pending.pop_back();
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(FX->Server, window, &root, &parent, &children, &count)) {
            pending.insert(pending.end(), children, children + count);
            if (children) XFree(children);
        }
        const auto owner = CardinalProperty(FX->Server, window, pidAtom, XA_CARDINAL, 1);
        if (owner.empty() || owner[0] != static_cast<unsigned long>(pid)) continue;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(FX->Server, window, &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        // Attributes give a position relative to the parent, which may be a frame or a tray, so
        // the window's own origin is translated to root coordinates.
        int x = 0;
        int y = 0;
        Window ignored = 0;
        XTranslateCoordinates(FX->Server, window, FX->Root, 0, 0, &x, &y, &ignored);
        found.push_back({window, {x, y, attributes.width, attributes.height}});
    }
    return found;
}

std::vector<TWindow> TScreen::Popups() const {
    std::vector<TWindow> found;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(FX->Server, FX->Root, &root, &parent, &children, &count)) return found;
    for (unsigned int index = 0; index < count; ++index) {
        XWindowAttributes attributes{};
        // Input-only windows are left out because they have nothing to show.
        if (!XGetWindowAttributes(FX->Server, children[index], &attributes) ||
            attributes.map_state != IsViewable || !attributes.override_redirect ||
            attributes.c_class != InputOutput)
            continue;
        // These are direct children of the root, so their position is already the one on the
        // screen.
        found.push_back(
            {children[index], {attributes.x, attributes.y, attributes.width, attributes.height}});
    }
    if (children) XFree(children);
    return found;
}

// Clips first, because XGetImage fails for an area reaching off the screen. On a 640x480 screen,
// left -10, top 470, width 50, height 20 becomes left 0, top 470, width 40, height 10.
TPicture TScreen::Grab(const TRect& wanted) const {
    const TRect screen = Bounds();
    const int left = std::max(wanted.Left, screen.Left);
    const int top = std::max(wanted.Top, screen.Top);
    const TRect area{left, top, std::min(wanted.Right(), screen.Right()) - left,
                     std::min(wanted.Bottom(), screen.Bottom()) - top};
    if (area.Width <= 0 || area.Height <= 0) return {};
    TPicture picture{area.Width, area.Height, {}};
    XImage* image =
        XGetImage(FX->Server, FX->Root, area.Left, area.Top, static_cast<unsigned>(area.Width),
                  static_cast<unsigned>(area.Height), AllPlanes, ZPixmap);
    if (!image) return {};
    picture.Pixels.reserve(static_cast<std::size_t>(area.Width * area.Height));
    for (int y = 0; y < area.Height; ++y)
        for (int x = 0; x < area.Width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The image's own masks pick the channels, so the result is 0xRRGGBB whatever their
            // order in the pixel, given 8 bits each.
            picture.Pixels.push_back(static_cast<std::uint32_t>(
                ChannelOf(pixel, image->red_mask) << 16 | ChannelOf(pixel, image->green_mask) << 8 |
                ChannelOf(pixel, image->blue_mask)));
        }
    XDestroyImage(image);
    return picture;
}

} // namespace support
