#include "game/GameSounds.h"

#include <array>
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

std::shared_ptr<const engine::AudioClip> MakeClickSound() {
    engine::Synth synth(kSampleRate);
    engine::Note tap;  // a short woody tap: a falling tone whose overtones die at once
    tap.held = 0.012f;
    tap.frequency = Pitch(86);     // D6 ...
    tap.endFrequency = Pitch(79);  // ... falling to G5
    tap.partials = {1.0f, 0.35f, 0.12f};
    tap.brightnessDecay = 60;
    tap.envelope = {0.002f, 0.03f, 0, 0.04f};
    synth.Add(tap);
    synth.Normalize(0.55f);
    return synth.ToClip("click");
}

std::shared_ptr<const engine::AudioClip> MakeSwitchSound() {
    engine::Synth synth(kSampleRate);
    for (int i = 0; i < 2; ++i) {
        engine::Note tick;
        tick.start = 0.055f * static_cast<float>(i);
        tick.held = 0.01f;
        tick.frequency = Pitch(i == 0 ? 88 : 93);  // E6, then A6
        tick.partials = {1.0f, 0.3f};
        tick.brightnessDecay = 50;
        tick.envelope = {0.002f, 0.025f, 0, 0.035f};
        synth.Add(tick);
    }
    synth.Normalize(0.5f);
    return synth.ToClip("switch");
}

std::shared_ptr<const engine::AudioClip> MakeLockedSound() {
    engine::Synth synth(kSampleRate);
    for (int i = 0; i < 2; ++i) {
        engine::Note bump;  // hollow (odd harmonics only) and low: a "no" that does not scold
        bump.start = 0.09f * static_cast<float>(i);
        bump.held = 0.05f;
        bump.frequency = Pitch(i == 0 ? 57 : 53);  // A3, then F3
        bump.endFrequency = bump.frequency * 0.97f;
        bump.partials = {1.0f, 0, 0.4f, 0, 0.15f};
        bump.brightnessDecay = 12;
        bump.envelope = {0.004f, 0.08f, 0, 0.08f};
        synth.Add(bump);
    }
    synth.Normalize(0.6f);
    return synth.ToClip("locked");
}

namespace {

// A chord of the music: a low root and three pad voices (MIDI notes).
using Chord = std::array<int, 4>;
constexpr Chord kC{48, 60, 64, 67}, kAm{45, 60, 64, 69}, kF{41, 60, 65, 69}, kG{43, 59, 62, 67}, kEm{40, 59, 64, 67},
    kDm{38, 57, 62, 65}, kBb{46, 58, 62, 65}, kGm{43, 58, 62, 67};

constexpr int kBars = 16;
constexpr float kBar = 4.0f;  // 60 beats a minute, four beats a bar: 64 s a piece

/// One piece of the music: its chords bar by bar, how its arpeggio runs, and its tune.
struct Piece {
    std::array<Chord, kBars> chords;
    float arpeggioStep;                // seconds between the arpeggio's notes
    std::array<int, 8> arpeggio;       // chord voices (1..3) of one bar's arpeggio, repeated
    std::array<std::array<int, 4>, 4> tune;  // per bar of a four-bar phrase: the pad voice sung on each beat (0: rest)
    float bassPulse;                   // seconds between plucks of the root; 0 for none
};

// The first piece: slow swells and a half-beat arpeggio, a tune that rises through each phrase.
constexpr Piece kFirst{{kC, kAm, kF, kG, kC, kEm, kF, kG, kAm, kEm, kF, kC, kDm, kG, kC, kG},
                       0.5f,
                       {1, 2, 3, 2, 1, 2, 3, 2},
                       {{{3, 0, 2, 0}, {1, 0, 2, 3}, {3, 0, 0, 2}, {1, 0, 0, 0}}},
                       0};
// The second: a brighter key, a quicker arpeggio running upwards, a tune that falls, and the
// root plucked on the first and third beats; it ends on G, which leads back into the first.
constexpr Piece kSecond{{kF, kC, kDm, kBb, kF, kC, kBb, kC, kDm, kAm, kBb, kF, kGm, kC, kF, kG},
                        0.25f,
                        {1, 2, 3, 2, 1, 2, 3, 3},
                        {{{0, 3, 0, 2}, {3, 0, 1, 0}, {2, 0, 3, 1}, {0, 2, 0, 0}}},
                        2.0f};

void AddPiece(engine::Synth& synth, const Piece& piece, float offset) {
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = piece.chords[static_cast<size_t>(bar)];
        const float start = offset + kBar * static_cast<float>(bar);
        for (size_t v = 0; v < chord.size(); ++v) {
            engine::Note pad;
            pad.start = start;
            pad.held = kBar - 0.4f;
            pad.frequency = Pitch(chord[v]);
            pad.amplitude = v == 0 ? 0.22f : 0.12f;
            pad.partials = {1.0f, 0.3f, 0.12f, 0.05f};
            pad.envelope = {0.9f, 2.5f, 0.7f, 1.6f};  // slow swells that overlap from bar to bar
            synth.Add(pad);
            pad.frequency *= 1.003f;  // a slightly detuned twin makes the pad shimmer gently
            pad.amplitude *= 0.6f;
            synth.Add(pad);
        }
        // A quiet plucked arpeggio over the chord, an octave up.
        const int steps = static_cast<int>(std::lround(kBar / piece.arpeggioStep));
        for (int step = 0; step < steps; ++step) {
            engine::Note pluck;
            pluck.start = start + piece.arpeggioStep * static_cast<float>(step);
            pluck.held = 0.5f * piece.arpeggioStep;
            pluck.frequency = Pitch(chord[static_cast<size_t>(piece.arpeggio[static_cast<size_t>(step) % 8])] + 12);
            pluck.amplitude = (step == 0 ? 0.09f : 0.06f) * (piece.arpeggioStep < 0.5f ? 0.7f : 1.0f);
            pluck.partials = {1.0f, 0.2f, 0.05f};
            pluck.brightnessDecay = 6;
            pluck.envelope = {0.01f, 0.6f, 0, 0.5f};
            synth.Add(pluck);
        }
        // The tune: a soft bell an octave over the pad voice it follows.
        const auto& phraseBar = piece.tune[static_cast<size_t>(bar % 4)];
        for (size_t beat = 0; beat < phraseBar.size(); ++beat) {
            if (phraseBar[beat] == 0) continue;
            engine::Note bell;
            bell.start = start + static_cast<float>(beat);
            bell.held = 0.6f;
            bell.frequency = Pitch(chord[static_cast<size_t>(phraseBar[beat])] + 12);
            bell.amplitude = 0.07f;
            bell.partials = {1.0f, 0.15f, 0.1f, 0.04f};
            bell.brightnessDecay = 3;
            bell.envelope = {0.02f, 1.2f, 0.2f, 0.8f};
            synth.Add(bell);
        }
        if (piece.bassPulse > 0)
            for (float t = 0; t < kBar - 1e-3f; t += piece.bassPulse) {
                engine::Note bass;
                bass.start = start + t;
                bass.held = 0.3f;
                bass.frequency = Pitch(chord[0] + 12);
                bass.amplitude = 0.08f;
                bass.partials = {1.0f, 0.4f, 0.1f};
                bass.brightnessDecay = 8;
                bass.envelope = {0.01f, 0.5f, 0, 0.4f};
                synth.Add(bass);
            }
    }
}

}  // namespace

std::shared_ptr<const engine::AudioClip> MakeMusicLoop() {
    constexpr float kPiece = kBars * kBar;
    engine::Synth synth(kMusicSampleRate, 2 * kPiece);
    AddPiece(synth, kFirst, 0);
    AddPiece(synth, kSecond, kPiece);
    synth.Normalize(0.5f);
    return synth.ToClip("music");
}

}  // namespace Tarnwick::Spindrop
