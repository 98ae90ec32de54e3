#pragma once
// The state every component shares: whether it is being loaded from its
// form's stored properties, edited in a designer, or destroyed.

namespace vcl {

class TComponent {
public:
    virtual ~TComponent() = default;

    // Stored properties are being applied; setters only record their values.
    void BeginLoading() { FLoading = true; }
    // All stored properties are in place.
    virtual void Loaded() { FLoading = false; }
    // Called before destruction starts so that late events are not raised.
    void Destroying() { FDestroying = true; }
    void SetDesigning(bool designing) { FDesigning = designing; }

    bool IsLoading() const { return FLoading; }
    bool IsDesigning() const { return FDesigning; }
    bool IsDestroying() const { return FDestroying; }

private:
    bool FLoading = false;
    bool FDesigning = false;
    bool FDestroying = false;
};

} // namespace vcl
