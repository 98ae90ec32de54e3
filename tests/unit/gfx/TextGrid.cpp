/*
 * Turns bitmaps into text and text into bitmaps through a legend of character and colour pairs, so
 * that tests can compare pictures as strings. Both directions scan the legend from the front, and
 * the first match wins. An unknown colour still gives a readable grid, while an unknown key
 * throws. Basic hands out one shared legend that is built on first use.
 */
#include "TextGrid.h"

#include <algorithm>
#include <stdexcept>

namespace gfxtest {

std::string ToGrid(const gfx::TBitmap& bitmap, const TLegend& legend) {
    std::string grid;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const auto entry = std::find_if(legend.begin(), legend.end(), [&](const auto& e) {
                return e.second == bitmap.Pixel(x, y);
            });
            grid += entry == legend.end() ? '?' : entry->first;
        }
        grid += '\n';
    }
    return grid;
}

gfx::TBitmap FromGrid(std::string_view grid, const TLegend& legend) {
    while (grid.starts_with('\n'))
        grid.remove_prefix(1);
    std::vector<std::string_view> rows;
    for (std::size_t pos = 0; pos < grid.size();) {
        // The last row may lack its '\n': find then gives npos, which min cuts to the size. One
        // final '\n' adds no empty row.
        const std::size_t end = std::min(grid.find('\n', pos), grid.size());
        rows.push_back(grid.substr(pos, end - pos));
        pos = end + 1;
    }
    gfx::TBitmap bitmap(rows.empty() ? 0 : static_cast<int>(rows[0].size()),
                        static_cast<int>(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) {
            // The first row sets the width, and at() throws std::out_of_range for a later row that
            // is shorter.
            const char key = rows[static_cast<std::size_t>(y)].at(static_cast<std::size_t>(x));
            const auto entry = std::find_if(legend.begin(), legend.end(),
                                            [&](const auto& e) { return e.first == key; });
            if (entry == legend.end()) throw std::invalid_argument("no colour for a grid key");
            bitmap.SetPixel(x, y, entry->second);
        }
    return bitmap;
}

const TLegend& Basic() {
    static const TLegend legend{{'.', gfx::clBlack},
                                {'#', gfx::clWhite},
                                {'r', gfx::RGB(255, 0, 0)},
                                {'g', gfx::RGB(0, 255, 0)},
                                {'b', gfx::RGB(0, 0, 255)}};
    return legend;
}

} // namespace gfxtest
