// A drag writes the mixer at most once per display frame: the first move
// at once, the later ones of the same frame together when it ends, and
// the last position always; a value the device holds is not written again.

#include "tests/unit/window/DisplayFixture.h"
#include "window/Interaction.h"

#include <gtest/gtest.h>

namespace skintest {
namespace {

class DragWrites : public DisplayFixture {
protected:
    DragWrites() {
        Display.ComposeDisplay();
        System.ResetCallCounts();
    }
    std::size_t Writes() const { return System.CallCount(mm::TSimCall::SetControlDetails); }
    std::vector<std::uint32_t> Volume() const {
        return System.DeviceValues(0, System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                                       mm::MIXERCONTROL_CONTROLTYPE_VOLUME));
    }
    void Press(int x, int y) { Pointer.FormMouseDown(vcl::TMouseButton::mbLeft, {}, x, y); }
    void MoveTo(int x, int y) { Pointer.FormMouseMove({}, x, y); }
    void Release(int x, int y) { Pointer.FormMouseUp(vcl::TMouseButton::mbLeft, {}, x, y); }
    bool Held = true;
    vcl::TForm Form;
    TInteraction Pointer{*vcl::TApplication::Instance(),
                         Form,
                         Controller,
                         Display,
                         {.LeftButtonHeld = [this] { return Held; }},
                         {}};
};

TEST_F(DragWrites, ManyMovesInOneFrameWriteOnceWithTheLastPosition) {
    Press(39, 64);
    // The press writes at once; from here on only the volume changes.
    const std::size_t pressed = Writes();
    EXPECT_GE(pressed, 1u);
    for (int y = 70; y <= 110; y += 10)
        MoveTo(39, y);
    EXPECT_EQ(Writes(), pressed) << "moves of the same frame wait for its end";
    PassFrame();
    EXPECT_EQ(Writes(), pressed + 1);
    const auto atEnd = Volume();
    PassFrame();
    EXPECT_EQ(Writes(), pressed + 1) << "nothing waits once the frame has written";
    MoveTo(39, 120);
    EXPECT_EQ(Writes(), pressed + 2)
        << "the first move a frame after the last write writes at once";
    MoveTo(39, 124);
    Release(39, 124);
    EXPECT_EQ(Writes(), pressed + 3) << "the release writes the last position";
    EXPECT_LT(Volume()[0], atEnd[0]);
    PassFrame();
    EXPECT_EQ(Writes(), pressed + 3);
}

TEST_F(DragWrites, AnUnchangedPositionWritesNothing) {
    Press(39, 64);
    vcl::TApplication::Instance()->ProcessMessages();
    const std::size_t afterPress = Writes();
    const int repaints = Host.Repaints;
    const std::size_t rects = Host.RepaintedRects.size();
    for (int move = 0; move < 3; ++move) {
        MoveTo(39, 64);
        PassFrame();
    }
    EXPECT_EQ(Host.Repaints, repaints) << "a move that changes no place draws nothing";
    EXPECT_EQ(Host.RepaintedRects.size(), rects);
    Release(39, 64);
    EXPECT_EQ(Writes(), afterPress);
}

} // namespace
} // namespace skintest
