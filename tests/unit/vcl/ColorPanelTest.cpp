// Dragging one colour panel's colour onto another, and onto itself.

#include "platform/vcl/ColorPanel.h"
#include "platform/vcl/DialogForm.h"
#include "platform/vcl/GroupBox.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace vcl;

// Checks colour drops between two panels by sending Qt's drag events straight to the target's
// widget, with no mouse involved. The fixture colours the panels, gives both a drop handler that
// writes to the shared list Drops, and shows the form. Each test then compares the colours and
// that list, so a drop that is reported but changes nothing can be told from one that was refused.
constexpr gfx::TColor Grey = 0xC0C0C0;
constexpr gfx::TColor Green = 0x64C864;

class ColorPanelTest : public ::testing::Test {
protected:
    ColorPanelTest() {
        Bkg.SetColor(Grey);
        Slider.SetColor(Green);
        // The handler captures the loop's pointer by value, because the variable is gone by the
        // time a drop arrives.
        for (TColorPanel* panel : {&Bkg, &Slider})
            panel->OnDragDrop = [this, panel](TColorPanel& source) {
                Drops.push_back(source.Name() + ">" + panel->Name());
            };
        Form.Show();
    }

    // The drop as the toolkit delivers it at the end of a drag: the enter
    // event, then the drop, carrying what the source's drag carries.
    bool DropFromToolkit(const TColorPanel& source, TColorPanel& target) {
        QMimeData data;
        // The drag carries only the source's id as decimal text, which the target has to turn back
        // into a panel. The events keep a pointer to data, so it must outlive both.
        data.setData(ColorPanelDragFormat, QByteArray::number(source.DragId()));
        auto* widget = static_cast<QWidget*>(target.Handle());
        const QPointF centre = QRectF(widget->rect()).center();
        QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &enter);
        // Qt delivers no drop to a widget that refused the enter event, so the simulated drag ends
        // here too.
        if (!enter.isAccepted()) return false;
        QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(widget, &drop);
        return drop.isAccepted();
    }

    TDialogForm Form{"fmColours"};
    TGroupBox Colors{Form, "gbColors"};
    TColorPanel Bkg{Colors, "pnBkg"};
    TColorPanel Slider{Colors, "pnSlider"};
    std::vector<std::string> Drops;
};

TEST_F(ColorPanelTest, TheTargetTakesTheDraggedPanelsColour) {
    EXPECT_TRUE(DropFromToolkit(Slider, Bkg));
    EXPECT_EQ(Bkg.Color(), Green);
    EXPECT_EQ(Slider.Color(), Green);
    EXPECT_EQ(Drops, std::vector<std::string>{"pnSlider>pnBkg"});
}

TEST_F(ColorPanelTest, ADropOnItselfChangesNothingButIsReported) {
    EXPECT_TRUE(DropFromToolkit(Bkg, Bkg));
    EXPECT_EQ(Bkg.Color(), Grey);
    EXPECT_EQ(Drops, std::vector<std::string>{"pnBkg>pnBkg"});
}

TEST_F(ColorPanelTest, ARefusedOrForeignDragChangesNothing) {
    Bkg.OnDragOver = [](TColorPanel&) { return false; };
    EXPECT_FALSE(DropFromToolkit(Slider, Bkg));
    // The refusal must hold for a drop made directly in code as well as for one from the toolkit.
    EXPECT_FALSE(Bkg.DragDrop(Slider));
    EXPECT_EQ(Bkg.Color(), Grey);

    // A panel that has gone, or data from elsewhere, is no source.
    int goneId = 0;
    {
        TColorPanel gone(Colors, "pnGone");
        // Keeps the id beyond the panel's life. Looking it up afterwards must give null and not a
        // pointer to the destroyed panel.
        goneId = gone.DragId();
    }
    EXPECT_EQ(TColorPanel::FromDragId(goneId), nullptr);
    QMimeData text;
    // The text looks like a colour but is not in ColorPanelDragFormat, so the panel must not
    // accept it.
    text.setText("#00ff00");
    auto* widget = static_cast<QWidget*>(Slider.Handle());
    QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_TRUE(Drops.empty());
}

} // namespace
