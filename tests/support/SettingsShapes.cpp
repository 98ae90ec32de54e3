/*
 * Builds settings text in one of several extreme shapes: a header and a common first section, then
 * the chosen shape repeated up to the wanted size. Fill adds whole pieces, numbered from 0, and
 * stops at the first that would pass the limit. Shapes that need a closing line lower the limit by
 * its length, so that the finished text still fits.
 */
#include "SettingsShapes.h"

#include <functional>

namespace shapes {
namespace {

constexpr std::string_view Header = "Windows Registry Editor Version 5.00\n\n";
constexpr std::string_view MainSection =
    "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Orsolind Software\\Korvane]\n\"X\"=dword:00000010\n\n";
constexpr std::size_t LongLineLength = 256 * 1024;
constexpr std::size_t LongNameLength = 16 * 1024;
constexpr std::string_view DeepEnd = "]\n\"Deep\"=dword:00000001\n";
constexpr std::string_view ContinuedEnd = "  00\n";

// Appends pieces while they fit in `limit` bytes.
void Fill(std::string& text, std::size_t limit,
          const std::function<std::string(std::size_t)>& piece) {
    for (std::size_t at = 0;; ++at) {
        const std::string next = piece(at);
        // No piece is cut: with a limit of 100, a text of 96 bytes and a piece of 7, the text
        // stays at 96. An empty piece also ends the filling.
        if (next.empty() || text.size() + next.size() > limit) return;
        text += next;
    }
}

} // namespace

std::string MakeSettingsFile(TShape shape, std::size_t bytes) {
    std::string text(Header);
    text += MainSection;
    text.reserve(bytes + LongLineLength);
    switch (shape) {
    case TShape::BlankLines:
        text.append(bytes > text.size() ? bytes - text.size() : 0, '\n');
        break;
    case TShape::DeepKey:
        text += "[HKEY_LOCAL_MACHINE\\SOFTWARE";
        // DeepEnd is 24 bytes, so for 1000 bytes the nesting stops at 976 or one below; `bytes`
        // must be at least DeepEnd's length.
        Fill(text, bytes - DeepEnd.size(), [](std::size_t) { return std::string("\\a"); });
        text += DeepEnd;
        break;
    case TShape::ManyKeys:
        Fill(text, bytes,
             [](std::size_t at) { return "[HKEY_CURRENT_USER\\K" + std::to_string(at) + "]\n"; });
        break;
    case TShape::ManyValues:
        text += "[HKEY_CURRENT_USER\\Software\\Many]\n";
        Fill(text, bytes, [](std::size_t at) { return "\"" + std::to_string(at) + "\"=\"\"\n"; });
        break;
    case TShape::LongLines:
        text += "[HKEY_CURRENT_USER\\Software\\Long]\n";
        Fill(text, bytes, [&](std::size_t at) {
            const std::string start = "\"L" + std::to_string(at) + "\"=\"";
            // What is left for the x's after the start, the closing quote and the newline. With
            // 1000 bytes free and the 6 characters that open value L0, that is 992, so the line
            // ends exactly at `bytes`.
            const std::size_t room = bytes - std::min(bytes, text.size() + start.size() + 2);
            if (room == 0) return std::string();
            return start + std::string(std::min(room, LongLineLength), 'x') + "\"\n";
        });
        break;
    case TShape::LongNames:
        Fill(text, bytes, [](std::size_t at) {
            const std::string name = std::to_string(at) + std::string(LongNameLength, 'n');
            return "[HKEY_CURRENT_USER\\" + name + "]\n\"" + name + "\"=dword:00000001\n";
        });
        break;
    case TShape::Continuations:
        text += "[HKEY_CURRENT_USER\\Software\\Continued]\n\"Bytes\"=hex:00,\\\n";
        Fill(text, bytes - ContinuedEnd.size(),
             [](std::size_t) { return std::string("  00,\\\n"); });
        text += ContinuedEnd;
        break;
    }
    return text;
}

} // namespace shapes
