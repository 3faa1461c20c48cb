#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/base/Math.h"

namespace engine {

namespace {

// 0 at x = 0 rising to 1 at x = 1 with zero slope at both ends.
float SmoothStep01(float x) { return 0.5f - 0.5f * std::cos(kPi * std::clamp(x, 0.0f, 1.0f)); }

// One cycle of a waveform, read with linear interpolation; the extra last entry repeats the first.
constexpr int kTableSize = 2048;
using WaveTable = std::array<float, kTableSize + 1>;

float Read(const WaveTable& table, int index, float fraction) {
    return table[index] + (table[index + 1] - table[index]) * fraction;
}

}  // namespace

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto holding = [&](float u) {
        float rise = attack > 0 ? SmoothStep01(u / attack) : 1.0f;
        float fall = u <= attack || decay <= 0 ? 1.0f : std::exp(-5.0f * (u - attack) / decay);
        return rise * (sustain + (1.0f - sustain) * fall);
    };
    if (t <= held) return holding(t);
    if (release <= 0 || t >= held + release) return 0;
    return holding(held) * (1.0f - SmoothStep01((t - held) / release));
}

Synth::Synth(int sampleRate, float loopSeconds)
    : sampleRate_(sampleRate), loop_(loopSeconds > 0),
      samples_(loop_ ? static_cast<size_t>(std::lround(loopSeconds * sampleRate)) : 0, 0.0f) {}

void Synth::Add(const Note& note) {
    const double rate = sampleRate_;
    const size_t first = static_cast<size_t>(std::lround(std::max(0.0f, note.start) * rate));
    const size_t count = static_cast<size_t>(std::ceil((note.held + note.envelope.release) * rate));
    if (!loop_) samples_.resize(std::max(samples_.size(), first + count), 0.0f);
    if (samples_.empty()) return;

    // One cycle of the fundamental and one of the overtones, so a sample costs two table reads
    // whatever the number of partials. Overtones that would pass the Nyquist frequency at the
    // note's highest pitch are left out (they would alias into harsh low tones).
    const double top = std::max(note.frequency, note.endFrequency);
    if (top >= rate / 2) return;  // a fundamental past the Nyquist frequency cannot be sampled
    WaveTable fundamental{}, overtones{};
    for (int i = 0; i <= kTableSize; ++i) {
        double angle = 2.0 * std::numbers::pi * i / kTableSize;
        for (size_t k = 0; k < note.partials.size() && top * static_cast<double>(k + 1) < rate / 2; ++k) {
            float value = note.partials[k] * static_cast<float>(std::sin(angle * static_cast<double>(k + 1)));
            (k == 0 ? fundamental : overtones)[i] += value * note.amplitude;
        }
    }
    const float brightnessStep = std::exp(-note.brightnessDecay / static_cast<float>(rate));
    const double glide = note.endFrequency > 0 && note.held > 0 ? std::log(note.endFrequency / note.frequency) / note.held : 0;

    // The envelope changes slowly: evaluate it every few samples and interpolate between.
    constexpr size_t kEnvelopeStep = 16;
    float envelopeFrom = 0, envelopeTo = note.envelope.At(0, note.held);
    float brightness = 1;
    double phase = 0, cycles = note.frequency / rate;  // cycles: phase step per sample
    size_t at = first % samples_.size();
    for (size_t n = 0; n < count; ++n) {
        if (n % kEnvelopeStep == 0) {
            envelopeFrom = envelopeTo;
            envelopeTo = note.envelope.At(static_cast<float>((n + kEnvelopeStep) / rate), note.held);
        }
        float envelope = envelopeFrom + (envelopeTo - envelopeFrom) * static_cast<float>(n % kEnvelopeStep) / kEnvelopeStep;
        double x = phase * kTableSize;  // phase in cycles, 0 <= phase < 1
        int index = static_cast<int>(x);
        float fraction = static_cast<float>(x - index);
        float value = Read(fundamental, index, fraction) + brightness * Read(overtones, index, fraction);
        samples_[at] += envelope * value;
        if (++at == samples_.size()) at = 0;  // a loop wraps the tail round to its start
        brightness *= brightnessStep;
        // An exponential glide during the hold: even steps in pitch.
        if (glide != 0) cycles = note.frequency * std::exp(glide * std::min(n / rate, static_cast<double>(note.held))) / rate;
        phase += cycles;
        if (phase >= 1) phase -= 1;
    }
}

void Synth::Normalize(float peak) {
    float loudest = 0;
    for (float s : samples_) loudest = std::max(loudest, std::abs(s));
    if (loudest <= 0) return;
    for (float& s : samples_) s *= peak / loudest;
}

std::shared_ptr<const AudioClip> Synth::ToClip(std::string name) const {
    return AudioClip::FromSamples(std::move(name), std::span<const float>(samples_), sampleRate_, 1);
}

}  // namespace engine
