#include "game/GameSounds.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

namespace Tarnwick::Spindrop {

namespace {

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float Pitch(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

constexpr int kSampleRate = 44100;
// The music's partials stay below 2 kHz: half the rate keeps them all and halves the start-up work.
constexpr int kMusicSampleRate = 22050;

}  // namespace

std::shared_ptr<const engine::AudioClip> MakeBallOutSound() {
    engine::Synth synth(kSampleRate);
    engine::Note blip;
    blip.held = 0.05f;
    blip.frequency = Pitch(76);     // E5 ...
    blip.endFrequency = Pitch(83);  // ... up a fifth to B5
    blip.partials = {1.0f, 0.25f, 0.08f};
    blip.brightnessDecay = 20;
    blip.envelope = {0.004f, 0.12f, 0, 0.09f};
    synth.Add(blip);
    synth.Normalize(0.6f);
    return synth.ToClip("ball-out");
}

std::shared_ptr<const engine::AudioClip> MakeLevelCompleteSound() {
    engine::Synth synth(kSampleRate);
    const int chord[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        engine::Note bell;
        bell.start = 0.09f * static_cast<float>(i);
        bell.held = 0.9f - bell.start;  // the notes die away together
        bell.frequency = Pitch(chord[i]);
        bell.amplitude = i == 3 ? 0.5f : 0.4f;
        bell.partials = {1.0f, 0.35f, 0.15f, 0.06f};
        bell.brightnessDecay = 4;
        bell.envelope = {0.006f, 0.8f, 0, 0.5f};
        synth.Add(bell);
    }
    synth.Normalize(0.7f);
    return synth.ToClip("level-complete");
}

std::shared_ptr<const engine::AudioClip> MakeMusicLoop() {
    constexpr float kBar = 4.0f;  // 60 beats a minute, four beats a bar, four bars
    engine::Synth synth(kMusicSampleRate, 4 * kBar);
    // C major, then A minor, F major and G major: each chord a low root and three pad voices.
    const int chords[4][4] = {{48, 60, 64, 67}, {45, 60, 64, 69}, {41, 60, 65, 69}, {43, 59, 62, 67}};
    for (int bar = 0; bar < 4; ++bar) {
        const float start = kBar * static_cast<float>(bar);
        for (int v = 0; v < 4; ++v) {
            engine::Note pad;
            pad.start = start;
            pad.held = kBar - 0.4f;
            pad.frequency = Pitch(chords[bar][v]);
            pad.amplitude = v == 0 ? 0.22f : 0.12f;
            pad.partials = {1.0f, 0.3f, 0.12f, 0.05f};
            pad.envelope = {0.9f, 2.5f, 0.7f, 1.6f};  // slow swells that overlap from bar to bar
            synth.Add(pad);
            pad.frequency *= 1.003f;  // a slightly detuned twin makes the pad shimmer gently
            pad.amplitude *= 0.6f;
            synth.Add(pad);
        }
        // A quiet plucked arpeggio over the chord, one note a half beat.
        const int pattern[8] = {1, 2, 3, 2, 1, 2, 3, 2};
        for (int step = 0; step < 8; ++step) {
            engine::Note pluck;
            pluck.start = start + 0.5f * static_cast<float>(step);
            pluck.held = 0.25f;
            pluck.frequency = Pitch(chords[bar][pattern[step]] + 12);
            pluck.amplitude = step == 0 ? 0.09f : 0.06f;
            pluck.partials = {1.0f, 0.2f, 0.05f};
            pluck.brightnessDecay = 6;
            pluck.envelope = {0.01f, 0.6f, 0, 0.5f};
            synth.Add(pluck);
        }
    }
    synth.Normalize(0.5f);
    return synth.ToClip("music");
}

}  // namespace Tarnwick::Spindrop
