/*
 * Probes a control device by element name and turns what answers into lines and control bindings.
 * BuildLayout settles the speakers first, then their tone controls, then the sources, and files
 * the speakers last because their connection count is known only then. Each line starts as a draft
 * from DraftLine, and AddControls finishes it and appends its bindings to the layout. One TBuilder
 * serves the whole run and keeps the first real error, so a failure after the speakers are found
 * lets the work go on and is answered at the end.
 */
#include "AlsaLayout.h"

#include "platform/mmsystem/ValueScale.h"

#include <array>
#include <cerrno>
#include <optional>
#include <span>

namespace mm::alsa {
namespace {

// Source component types of the mixer interface beyond the synthesizer.
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_LINE = 0x1002;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x1003;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER = 0x1007;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008;
constexpr std::uint32_t MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY = 0x1009;

// The mixer interface presents at most a left and a right channel.
constexpr std::uint32_t MaximumLineChannels = 2;

// Simple-mixer names, in the order they are tried.
constexpr std::array<const char*, 4> SpeakersElements = {"Master", "Speaker", "PCM", "Headphone"};
constexpr const char* TrebleElement = "Tone Control - Treble";
constexpr const char* BassElement = "Tone Control - Bass";

struct TSourceRole {
    std::uint32_t ComponentType;
    std::array<const char*, 2> Elements; // nullptr ends the list
};

// The position in this table fixes the role and so the identifiers: the entry at index 1 has role
// 2. An entry inserted in the middle shifts the identifiers of those after it.
constexpr std::array<TSourceRole, 7> SourceRoles = {{
    {MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, {"Synth", "MIDI"}},
    {MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT, {"PCM", nullptr}},
    {MIXERLINE_COMPONENTTYPE_SRC_LINE, {"Line", nullptr}},
    {MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, {"CD", nullptr}},
    {MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, {"Mic", nullptr}},
    {MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY, {"Aux", nullptr}},
    {MIXERLINE_COMPONENTTYPE_SRC_PCSPEAKER, {"Beep", "PC Speaker"}},
}};

// Role 0 is the speakers, role 1 + i the source SourceRoles[i].
constexpr std::uint32_t SpeakersRole = 0;
constexpr std::uint32_t LineIdShift = 16;
constexpr std::uint32_t ControlIdShift = 4;

// The values index ControlTypes in Bind and are part of the control identifiers, so the order
// matters to both.
enum class TControlKind : std::uint32_t { Volume, Mute, Treble, Bass };

// Role 0 gives 0x10000 and role 2 gives 0x30000; adding one keeps the speakers off identifier 0.
std::uint32_t LineIdOf(std::uint32_t role) {
    return (role + 1) << LineIdShift;
}

// Each role has a block of 16 numbers, of which the kinds take 1 to 4: Mute of role 2 is 32 + 1 +
// 1 = 34. The block has room for 15 kinds before roles would overlap.
std::uint32_t ControlIdOf(std::uint32_t role, TControlKind kind) {
    return (role << ControlIdShift) + static_cast<std::uint32_t>(kind) + 1;
}

// Drivers name playback elements with or without the direction.
std::array<std::string, 2> VolumeNames(const std::string& base) {
    return {base + " Playback Volume", base + " Volume"};
}
std::array<std::string, 2> SwitchNames(const std::string& base) {
    return {base + " Playback Switch", base + " Switch"};
}

struct TFound {
    std::string Element;
    TElementInfo Info;
};

// Keeps a reference to the lookup, which must therefore outlive the builder.
class TBuilder {
public:
    explicit TBuilder(const TElementLookup& lookup) : FLookup(lookup) {}

    int Error() const { return FError; }

    // The first of `names` that exists as an element of the wanted type.
    std::optional<TFound> Find(std::span<const std::string> names, bool wantBoolean) {
        for (const std::string& name : names) {
            TElementInfo info;
            const int error = FLookup(name, info);
            // A missing name is the ordinary case and no error; the next spelling is tried.
            if (error == -ENOENT) continue;
            if (error < 0) {
                // Later failures do not replace the first one.
                if (FError == 0) FError = error;
                return std::nullopt;
            }
            // An element of the right name but the wrong type is passed over, and the search goes
            // on to the next name.
            if (info.IsBoolean == wantBoolean) return TFound{name, info};
        }
        return std::nullopt;
    }
    std::optional<TFound> Find(const std::string& name, bool wantBoolean) {
        return Find(std::span<const std::string>(&name, 1), wantBoolean);
    }

private:
    const TElementLookup& FLookup;
    int FError = 0;
};

struct TLineDraft {
    TMixerLine Line;
    std::vector<std::pair<TControlKind, TFound>> Controls;
};

// Makes the full binding of one control. The line must already have its identifier and channel
// count, since both are copied here.
TControlBinding Bind(std::uint32_t role, const TMixerLine& line, TControlKind kind,
                     const TFound& found) {
    // In the order of TControlKind, whose value is the index.
    static constexpr std::array<std::uint32_t, 4> ControlTypes = {
        MIXERCONTROL_CONTROLTYPE_VOLUME, MIXERCONTROL_CONTROLTYPE_MUTE,
        MIXERCONTROL_CONTROLTYPE_TREBLE, MIXERCONTROL_CONTROLTYPE_BASS};
    TControlBinding binding;
    binding.Record.ControlID = ControlIdOf(role, kind);
    binding.Record.ControlType = ControlTypes[static_cast<std::size_t>(kind)];
    // One value for all channels: a joined element, such as most switches.
    binding.Record.Flags = found.Info.Count == 1 ? MIXERCONTROL_CONTROLF_UNIFORM : 0;
    binding.Record.Minimum = 0;
    binding.Record.Maximum = found.Info.IsBoolean ? SwitchMaximum : PresentedMaximum;
    binding.LineID = line.LineID;
    binding.LineChannels = line.Channels;
    binding.Element = found.Element;
    binding.Info = found.Info;
    binding.Inverted = found.Info.IsBoolean;
    return binding;
}

// A line from a playback element's volume and switch; none without either.
std::optional<TLineDraft> DraftLine(TBuilder& builder, const std::string& base, std::uint32_t role,
                                    std::uint32_t componentType, bool needsVolume) {
    const auto volume = builder.Find(VolumeNames(base), false);
    // The speakers must have a volume; a source may consist of a switch alone.
    if (!volume && needsVolume) return std::nullopt;
    const auto mute = builder.Find(SwitchNames(base), true);
    if (!volume && !mute) return std::nullopt;
    TLineDraft draft;
    draft.Line.LineID = LineIdOf(role);
    draft.Line.ComponentType = componentType;
    // The volume decides the channel count when there is one: a volume of 8 values gives 2
    // channels, and a stereo volume with a joined switch still gives 2, the switch being marked
    // uniform.
    draft.Line.Channels = std::min((volume ? volume : mute)->Info.Count, MaximumLineChannels);
    if (volume) draft.Controls.emplace_back(TControlKind::Volume, *volume);
    if (mute) draft.Controls.emplace_back(TControlKind::Mute, *mute);
    return draft;
}

// Binds the line's controls and answers the finished line record.
TMixerLine AddControls(TLayout& layout, std::uint32_t role, TLineDraft& draft) {
    // The count is taken here and not in DraftLine because the speakers gain their tone controls
    // in between.
    draft.Line.Controls = static_cast<std::uint32_t>(draft.Controls.size());
    for (const auto& [kind, found] : draft.Controls)
        layout.Controls.push_back(Bind(role, draft.Line, kind, found));
    return draft.Line;
}

} // namespace

// The pointer leads into the layout's own vectors, so it holds only until the layout is rebuilt or
// changed.
const TMixerLine* TLayout::FindLine(std::uint32_t lineId) const {
    for (const TMixerLine& line : Destinations)
        if (line.LineID == lineId) return &line;
    for (const TMixerLine& line : Sources)
        if (line.LineID == lineId) return &line;
    return nullptr;
}

const TControlBinding* TLayout::FindControl(std::uint32_t controlId) const {
    for (const TControlBinding& control : Controls)
        if (control.Record.ControlID == controlId) return &control;
    return nullptr;
}

const TControlBinding* TLayout::FindControl(std::uint32_t lineId, std::uint32_t controlType) const {
    for (const TControlBinding& control : Controls)
        if (control.LineID == lineId && control.Record.ControlType == controlType) return &control;
    return nullptr;
}

int BuildLayout(const TElementLookup& lookup, TLayout& layout) {
    // Earlier contents go first, and with them whatever FindLine and FindControl pointed to.
    layout = {};
    TBuilder builder(lookup);
    std::optional<TLineDraft> speakers;
    std::string speakersBase;
    for (const char* base : SpeakersElements) {
        speakers =
            DraftLine(builder, base, SpeakersRole, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, true);
        // An error ends the search as well, so a failing device is not asked for the remaining
        // names.
        if (speakers || builder.Error()) {
            speakersBase = base;
            break;
        }
    }
    // A device without speakers yields an empty layout and 0, unless a lookup failed; its sources
    // are not probed.
    if (!speakers) return builder.Error();

    if (const auto treble = builder.Find(TrebleElement, false))
        speakers->Controls.emplace_back(TControlKind::Treble, *treble);
    if (const auto bass = builder.Find(BassElement, false))
        speakers->Controls.emplace_back(TControlKind::Bass, *bass);

    for (std::uint32_t index = 0; index < SourceRoles.size(); ++index) {
        const TSourceRole& role = SourceRoles[index];
        for (const char* base : role.Elements) {
            // Compares the text, not the pointers. When "PCM" became the speakers, it is not shown
            // a second time as the wave output source.
            if (!base || base == speakersBase) continue;
            auto source = DraftLine(builder, base, index + 1, role.ComponentType, false);
            if (!source) continue;
            // Sources are numbered by what was found, not by table index: without a synthesizer,
            // "PCM" becomes source 0 while its line identifier remains 0x30000.
            source->Line.Source = static_cast<std::uint32_t>(layout.Sources.size());
            layout.Sources.push_back(AddControls(layout, index + 1, *source));
            // The first name that gives a line wins, so a role has at most one source.
            break;
        }
    }
    speakers->Line.Connections = static_cast<std::uint32_t>(layout.Sources.size());
    layout.Destinations.push_back(AddControls(layout, SpeakersRole, *speakers));
    // The layout may be partly filled when this is an error.
    return builder.Error();
}

} // namespace mm::alsa
