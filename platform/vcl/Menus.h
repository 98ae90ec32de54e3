#pragma once
// Popup menus with items; a caption of "-" makes a separator.

#include "Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TPopupMenu;

class TMenuItem {
public:
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    bool Default() const { return FDefault; }
    void SetDefault(bool value);

    std::function<void()> OnClick;
    // Runs OnClick as a choice from the menu does.
    void Click();

private:
    friend class TPopupMenu;
    TMenuItem(TPopupMenu& owner, std::string caption)
        : FOwner(owner), FCaption(std::move(caption)) {}

    TPopupMenu& FOwner;
    std::string FCaption;
    bool FVisible = true;
    bool FEnabled = true;
    bool FDefault = false;
};

class TPopupMenu {
public:
    TPopupMenu();
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    TMenuItem& Add(const std::string& caption, std::function<void()> onClick = {});
    const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return FItems; }

    // Shows the menu at a screen position and returns at once.
    void Popup(int x, int y);
    // The toolkit's menu, for the tray icon; an opaque pointer.
    void* NativeMenu();

private:
    friend class TMenuItem;
    void Rebuild();

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    std::vector<std::unique_ptr<TMenuItem>> FItems;
};

} // namespace vcl
