#pragma once
// The controls a dialog is made of. Each carries a name, which is also its
// name to the toolkit and to assistive tools, and is found by it; a
// container finds the controls inside it. A control lives inside the
// container given at its creation and is destroyed before it (declare the
// container first); either may go first without harm.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

class TWinControl;
class TDialogForm;

struct TBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TBounds&) const = default;
};

class TControl {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return FName; }
    TWinControl* Parent() const { return FParent; }
    // The dialog this control is on, or none.
    TDialogForm* Form() const;

    // Left, top, width, height in pixels, within the parent.
    void SetBounds(int left, int top, int width, int height);
    TBounds Bounds() const;

    // Shown while the parent is; a control created hidden stays out of the
    // tab order.
    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);

    // The help topic F1 opens while this control has the focus; 0 leaves it
    // to the container.
    int HelpContext() const { return FHelpContext; }
    void SetHelpContext(int context) { FHelpContext = context; }

    // A number of the form's own, binding controls together (a colour
    // button to its panel).
    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    // The place among the parent's controls that Tab goes through; setting
    // it moves the control there and the others after it along.
    int TabOrder() const;
    void SetTabOrder(int order);

    void SetFocus();
    bool Focused() const;

    // What assistive tools call a control that shows no caption of its own
    // (a colour panel, a grid, an edit beside its label).
    void SetAccessibleName(const std::string& name);
    std::string AccessibleName() const;

    // The toolkit's widget, for the platform layer and tests.
    void* Handle() const;

protected:
    // `widget` is the toolkit widget the derived class made for it, created
    // inside parent's (ContainerHandle of the parent).
    TControl(TWinControl* parent, std::string name, void* widget);

private:
    friend class TWinControl;
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    std::string FName;
    TWinControl* FParent = nullptr;
    bool FVisible = true;
    int FHelpContext = 0;
    int FTag = 0;
};

class TWinControl : public TControl {
public:
    ~TWinControl() override;

    // The controls directly inside, in tab order.
    const std::vector<TControl*>& Controls() const { return FControls; }

    // The control of that name at any depth inside; none when missing.
    TControl* FindControl(const std::string& name) const;
    // The same, as the kind asked for; none when it is of another kind.
    template <class T> T* Find(const std::string& name) const {
        return dynamic_cast<T*>(FindControl(name));
    }
    // All controls inside, depth first in tab order.
    std::vector<TControl*> AllControls() const;

    // The toolkit widget that controls inside are created in.
    virtual void* ContainerHandle() const { return Handle(); }

protected:
    TWinControl(TWinControl* parent, std::string name, void* widget);

private:
    friend class TControl;
    std::vector<TControl*> FControls;
};

// The toolkit widget a new control inside `parent` is created in.
void* ParentWidget(TWinControl& parent);

} // namespace vcl
