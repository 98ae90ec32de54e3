// The module's one export.

#include "AlsaModule.h"

#include "AlsaMixerSystem.h"

// Answers a pointer to one static table that outlives the call; C linkage keeps the exported name
// unmangled.
extern "C" __attribute__((visibility("default"))) const mm::alsa::TAlsaBackEnd*
KorvaneAlsaBackEnd() {
    static const mm::alsa::TAlsaBackEnd backEnd{
        mm::alsa::AlsaModuleVersion, mm::alsa::NewAlsaMixerSystem, mm::alsa::AlsaSoundCardNames,
        mm::alsa::OpenAlsaSoundCard};
    return &backEnd;
}
