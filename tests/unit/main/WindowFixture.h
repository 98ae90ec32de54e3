#pragma once
// The full edition's main window on Qt's offscreen platform, a simulated
// sound card and a settings file in a temporary folder of its own.

#include "main/SettingsKeys.h"
#include "main/unMain.h"
#include "platform/eventloop/FrameLimiter.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "platform/registry/HivePath.h"
#include "platform/registry/Registry.h"
#include "platform/vcl/Dialogs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace windowtest {

using namespace unMain;
using namespace window;
using cmpMidiMixer::mcBass;
using cmpMidiMixer::mcMasterMute;
using cmpMidiMixer::mcMasterVolume;
using cmpMidiMixer::mcTreble;
namespace fs = std::filesystem;

// The application object that the test program's main creates.
inline vcl::TApplication& TestApplication() {
    return *vcl::TApplication::Instance();
}

// The typical card, and a second one to choose by its name.
constexpr const char* SecondCardName = "USB Headset";
inline std::vector<mm::TSimDeviceSpec> TwoSoundCards() {
    mm::TSimDeviceSpec second = mm::SimulatedSoundCard();
    second.ProductName = SecondCardName;
    return {mm::SimulatedSoundCard(), second};
}

class WindowFixture : public ::testing::Test {
protected:
    explicit WindowFixture(std::vector<mm::TSimDeviceSpec> devices = {mm::SimulatedSoundCard()})
        : System(std::move(devices)) {
        std::string pattern = (fs::temp_directory_path() / "korvane-window-XXXXXX").string();
        Folder = ::mkdtemp(pattern.data());
        registry::SetHivePath(HiveFile());
        vcl::SetMessageResponder([this](const vcl::TMessage& message) {
            Messages.push_back(message.Text);
            return vcl::TModalResult::mrOk;
        });
        // The pointer starts over nothing of ours.
        TestApplication().SetHint("");
    }
    ~WindowFixture() override {
        Window.reset();
        vcl::SetMessageResponder({});
        registry::SetHivePath({});
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

    fs::path HiveFile() const { return Folder / "registry.reg"; }

    void WriteHive(const std::string& text) {
        std::ofstream(HiveFile(), std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadHive() const {
        std::ostringstream bytes;
        bytes << std::ifstream(HiveFile(), std::ios::binary).rdbuf();
        return bytes.str();
    }

    TfmMain& Start() {
        Window = std::make_unique<TfmMain>(TestApplication(), System);
        return *Window;
    }

    std::uint32_t Id(std::uint32_t controlType) const {
        return System.ControlID(0, mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType);
    }
    std::vector<std::uint32_t> Device(std::uint32_t controlType) const {
        return System.DeviceValues(0, Id(controlType));
    }
    // Another program's change, and the window a display frame later, when
    // it shows at the latest.
    void SetDevice(std::uint32_t controlType, std::vector<std::uint32_t> values) {
        System.ChangeByOtherProgram(0, Id(controlType), std::move(values));
        std::this_thread::sleep_for(eventloop::DisplayFrame() + std::chrono::milliseconds(2));
        vcl::TApplication::Instance()->ProcessMessages();
    }

    // A left click: press and release at one point.
    void Click(int x, int y) {
        Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, x, y);
        Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, x, y);
    }
    // Arms store mode as a person does: a click on the Store button.
    void PressStore() {
        Click(window::StoreRect.Left + 1, window::StoreRect.Top + 1);
        ASSERT_TRUE(Window->StoreMode());
    }
    void PressAndReleaseElsewhere(int x, int y, int releaseX, int releaseY) {
        Window->FormMouseDown(vcl::TMouseButton::mbLeft, {}, x, y);
        Window->FormMouseUp(vcl::TMouseButton::mbLeft, {}, releaseX, releaseY);
    }

    fs::path Folder;
    mm::TSimulatedMixerSystem System;
    std::unique_ptr<TfmMain> Window;
    std::vector<std::string> Messages;
    const window::TTrayPictures TrayPictures;
};

} // namespace windowtest
