// A form drawn as one picture shows an assistive tool the controls on it:
// their roles, names, states and values, and lets the tool act on them
// through the form's owner.

#include "platform/vcl/FormAccessibility.h"
#include "platform/vcl/Form.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using vcl::TAccessibleElement;
using vcl::TAccessibleRole;

// Presents five described controls on one form and reads them back through Qt's accessibility
// interfaces. The form asks the fixture's callbacks for the number of elements and for an element
// by index, and hands them the requests to set a value or press. Those callbacks record the
// requests in two lists and leave the elements as they were. The tests reach the tree through the
// form's top-level widget, and a child's index there is its index in the element list.
class FormAccessibility : public ::testing::Test {
protected:
    FormAccessibility() {
        // Bounds are left, top, right and bottom within the form. The tests address these entries
        // by position, so a new one belongs at the end. Normalize and the label leave out their
        // state fields and are expected to be enabled and unchecked.
        Elements = {
            {TAccessibleRole::Slider,
             "Volume",
             {10, 10, 40, 40},
             true,
             false,
             false,
             300,
             0,
             65535,
             1424},
            {TAccessibleRole::Slider, "Treble", {5, 60, 75, 66}, false, false, false, 0, 0, 0, 0},
            {TAccessibleRole::PushButton, "Mute", {0, 0, 8, 8}, true, true, true},
            {TAccessibleRole::PushButton, "Normalize", {72, 0, 80, 8}},
            {TAccessibleRole::Label, "VOLUME 50%", {2, 80, 78, 90}},
        };
        // In order: count, element, set value, press. The element callback reads the list when it
        // is called, so a later edit of the list shows in the next answer.
        Form.SetAccessibleContent({
            [this] { return static_cast<int>(Elements.size()); },
            [this](int index) { return Elements[static_cast<std::size_t>(index)]; },
            [this](int index, int value) {
                Set.push_back({index, value});
            },
            [this](int index) { Pressed.push_back(index); },
        });
        Form.SetBounds(100, 100, 80, 134);
    }

    // The widget is known by a property holding the address of its form, which tells it from other
    // top-level widgets of the process. Null when no widget carries this form's address.
    QAccessibleInterface* Tree() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->property(vcl::AccessibleFormProperty).value<void*>() == &Form)
                return QAccessible::queryAccessibleInterface(widget);
        return nullptr;
    }

    std::vector<TAccessibleElement> Elements;
    // Index and value of each request to set a slider.
    std::vector<std::pair<int, int>> Set;
    std::vector<int> Pressed;
    // Declared last, so it is destroyed first, while the lists its callbacks use still exist.
    vcl::TForm Form;
};

TEST_F(FormAccessibility, ListsEveryControlWithItsRoleNameAndState) {
    QAccessibleInterface* tree = Tree();
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->childCount(), 5);
    // Written out apart from the element list, so that a wrong mapping of roles or states cannot
    // agree with itself.
    struct TExpected {
        QAccessible::Role Role;
        const char* Name;
        bool Disabled;
        bool Checked;
    };
    const TExpected expected[] = {
        {QAccessible::Slider, "Volume", false, false},
        {QAccessible::Slider, "Treble", true, false},
        {QAccessible::Button, "Mute", false, true},
        {QAccessible::Button, "Normalize", false, false},
        {QAccessible::StaticText, "VOLUME 50%", false, false},
    };
    for (int index = 0; index < 5; ++index) {
        QAccessibleInterface* child = tree->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(child->role(), expected[index].Role) << index;
        EXPECT_EQ(child->text(QAccessible::Name).toStdString(), expected[index].Name);
        EXPECT_EQ(child->state().disabled, expected[index].Disabled) << index;
        EXPECT_EQ(child->state().checked, expected[index].Checked) << index;
        EXPECT_EQ(child->parent(), tree);
        EXPECT_EQ(tree->indexOfChild(child), index);
        // The same object every time it is asked for, as tools keep it.
        EXPECT_EQ(tree->child(index), child);
    }
}

TEST_F(FormAccessibility, ASliderTellsItsValueAndRangeAndTakesANewValue) {
    QAccessibleValueInterface* volume = Tree()->child(0)->valueInterface();
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->currentValue().toInt(), 300);
    EXPECT_EQ(volume->minimumValue().toInt(), 0);
    EXPECT_EQ(volume->maximumValue().toInt(), 65535);
    EXPECT_EQ(volume->minimumStepSize().toInt(), 1424);
    volume->setCurrentValue(40000);
    // The request arrives with the slider's index, 0, and the new value.
    EXPECT_EQ(Set, (std::vector<std::pair<int, int>>{{0, 40000}}));
    // What the device does not have cannot be set.
    Tree()->child(1)->valueInterface()->setCurrentValue(5);
    // Treble is disabled, so its request never reaches the callback and the count stays at 1.
    EXPECT_EQ(Set.size(), 1u);
    // A button has no value, which a tool learns from the null interface.
    EXPECT_EQ(Tree()->child(2)->valueInterface(), nullptr);
}

TEST_F(FormAccessibility, AButtonsOneActionPressesIt) {
    QAccessibleActionInterface* mute = Tree()->child(2)->actionInterface();
    QAccessibleActionInterface* normalize = Tree()->child(3)->actionInterface();
    ASSERT_NE(mute, nullptr);
    ASSERT_NE(normalize, nullptr);
    // Mute can be checked and so offers toggle, while Normalize offers press; both end in the same
    // press callback.
    EXPECT_EQ(mute->actionNames(), QStringList{QAccessibleActionInterface::toggleAction()});
    EXPECT_EQ(normalize->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    mute->doAction(QAccessibleActionInterface::toggleAction());
    normalize->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Pressed, (std::vector<int>{2, 3}));
    EXPECT_EQ(Tree()->child(4)->actionInterface(), nullptr);
}

TEST_F(FormAccessibility, AControlIsFoundWhereItIsDrawn) {
    QAccessibleInterface* tree = Tree();
    // The tree speaks in screen coordinates, so positions on the form are offset by the form's own
    // corner.
    const QRect form = tree->rect();
    EXPECT_EQ(tree->childAt(form.x() + 20, form.y() + 20), tree->child(0));
    // Right and bottom become a size: 40 - 10 = 30 each way.
    EXPECT_EQ(tree->child(0)->rect(), QRect(form.x() + 10, form.y() + 10, 30, 30));
    // The lowest element ends at y = 90 and the form is 134 high, so y = 120 is on the form but on
    // no control.
    EXPECT_EQ(tree->childAt(form.x() + 40, form.y() + 120), nullptr);
}

TEST_F(FormAccessibility, ChangesAreToldWithoutAnyToolListening) {
    Elements[4].Name = "MUTE ON";
    for (const vcl::TAccessibleChange change :
         {vcl::TAccessibleChange::Name, vcl::TAccessibleChange::Value,
          vcl::TAccessibleChange::State})
        Form.AccessibleChanged(4, change);
    // There are five elements, so index 99 names none; the call must pass without harm.
    Form.AccessibleChanged(99, vcl::TAccessibleChange::Name);
    EXPECT_EQ(Tree()->child(4)->text(QAccessible::Name).toStdString(), "MUTE ON");
}

} // namespace
