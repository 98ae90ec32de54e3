#pragma once
// A mixer component on a simulated sound card, with the application's error
// handler captured so that a test can see what the user would be shown.

#include "mixer/cmpMidiMixer.h"
#include "platform/mmsystem/SimulatedMixer.h"
#include "platform/vcl/ApplicationErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mixertest {

using namespace cmpMidiMixer;
using mm::TSimCall;

inline mm::TSimDeviceSpec CardNamed(const std::string& name) {
    mm::TSimDeviceSpec card = mm::SimulatedSoundCard();
    card.ProductName = name;
    return card;
}

inline mm::TSimLineSpec& Speakers(mm::TSimDeviceSpec& card) {
    return card.Destinations[0];
}

class MixerFixture : public ::testing::Test {
protected:
    explicit MixerFixture(std::vector<mm::TSimDeviceSpec> devices = {mm::SimulatedSoundCard()})
        : System(std::move(devices)) {
        vcl::SetApplicationExceptionHandler(
            [this](const std::string& message) { ShownErrors.push_back(message); });
    }
    ~MixerFixture() override { vcl::SetApplicationExceptionHandler({}); }

    // Loaded as the main window's form stores it (inactive), then
    // activated as start-up does.
    std::unique_ptr<TMidiMixer> NewMixer(std::int32_t midiDeviceId = MixerDeviceZero) {
        auto mixer = std::make_unique<TMidiMixer>(System);
        mixer->BeginLoading();
        mixer->SetActive(false);
        mixer->SetMidiDeviceID(midiDeviceId);
        mixer->Loaded();
        mixer->SetActive(true);
        return mixer;
    }

    std::uint32_t IdOf(std::uint32_t componentType, std::uint32_t controlType,
                       std::uint32_t device = 0) const {
        return System.ControlID(device, componentType, controlType);
    }
    std::uint32_t SpeakersId(std::uint32_t controlType) const {
        return IdOf(mm::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType);
    }

    mm::TSimulatedMixerSystem System;
    std::vector<std::string> ShownErrors;
};

} // namespace mixertest
