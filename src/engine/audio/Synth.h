#pragma once
// A small additive synthesiser for sounds made in code: notes of harmonic partials with a
// pitch glide and a smooth envelope, mixed into a mono buffer. Every note rises from and falls
// back to silence along raised-cosine curves, so a sound has no clicks; a looping buffer wraps
// notes that run past its end round to its start, so the loop point is seamless too.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

/// Loudness over a note's life: a rise, a fall towards the sustain level while the note is
/// held, then a release to silence.
struct Envelope {
    float attack = 0.005f;  ///< seconds from silence to full level
    float decay = 0.1f;     ///< seconds for the fall from full level to (nearly) `sustain`
    float sustain = 0;      ///< level (0..1) the fall approaches while the note is held
    float release = 0.05f;  ///< seconds from the level at the end of the hold to silence

    /// Level (0..1) at `t` seconds into a note held for `held` seconds; 0 before it and after
    /// its release.
    float At(float t, float held) const;
};

/// One note of a synthesised sound.
struct Note {
    float start = 0;                       ///< seconds from the start of the sound
    float held = 0.1f;                     ///< seconds before the release begins
    float frequency = 440;                 ///< fundamental at the start (Hz)
    float endFrequency = 0;                ///< fundamental at the end of the hold (Hz; 0: no glide)
    float amplitude = 0.5f;                ///< peak of the fundamental (0..1)
    std::vector<float> partials = {1.0f};  ///< relative levels of harmonics 1, 2, 3 ...
    float brightnessDecay = 0;             ///< per second: the overtones (harmonics 2 ...) fade by exp(-brightnessDecay * t)
    Envelope envelope;
};

class Synth {
public:
    /// A mono sound at `sampleRate` (Hz). With `loopSeconds` > 0 the sound is a loop of that
    /// length; otherwise it grows to hold every note with its release.
    explicit Synth(int sampleRate = 44100, float loopSeconds = 0);

    /// Mixes `note` into the sound.
    void Add(const Note& note);
    /// Scales the sound so that its loudest sample is `peak` (0..1); a silent sound stays silent.
    void Normalize(float peak);

    int SampleRate() const { return sampleRate_; }
    std::span<const float> Samples() const { return samples_; }
    /// The sound as a clip named `name`.
    std::shared_ptr<const AudioClip> ToClip(std::string name) const;

private:
    int sampleRate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace engine
