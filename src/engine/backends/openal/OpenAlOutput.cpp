// The OpenAL sound device (OpenAL Soft on desktop, emscripten's on Web Audio in the browser):
// one OpenAL source per playing sound, one buffer per clip while any source uses it.
#include "engine/audio/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#endif

#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

// OpenAL Soft's name for its null backend, which accepts sound and plays nothing.
constexpr const char* kSilentDeviceName = "No Output";

class OpenAlOutput final : public AudioOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
        // Sounds are not placed in space: no distance attenuation, every source at the listener.
        alDistanceModel(AL_NONE);
    }

    ~OpenAlOutput() override {
        for (auto& [source, clip] : sources_) alDeleteSources(1, &source);
        for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, float offsetSeconds, float volume, bool loop, float pitch) override {
        alGetError();  // clear a stale error
        ALuint buffer = BufferFor(clip);
        if (!buffer) return 0;
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("OpenAL", "cannot create a source for " + clip->Name());
            return 0;
        }
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0, 0, 0);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_GAIN, volume);
        alSourcef(source, AL_PITCH, pitch);
        alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(source, AL_SEC_OFFSET, offsetSeconds);
        alSourcePlay(source);
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("OpenAL", "cannot play " + clip->Name());
            alDeleteSources(1, &source);
            return 0;
        }
        sources_[source] = clip.get();
        ++buffers_[clip.get()].users;
        return source;
    }

    void SetVolume(VoiceId voice, float volume) override { alSourcef(voice, AL_GAIN, volume); }
    void SetLoop(VoiceId voice, bool loop) override { alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

    void Release(VoiceId voice) override {
        auto it = sources_.find(voice);
        if (it == sources_.end()) return;
        alSourceStop(voice);
        alDeleteSources(1, &voice);
        auto buffer = buffers_.find(it->second);
        sources_.erase(it);
        // A buffer lives while a source uses it; the next play of the clip uploads it again.
        if (--buffer->second.users == 0) {
            alDeleteBuffers(1, &buffer->second.id);
            buffers_.erase(buffer);
        }
    }

    bool IsSounding(VoiceId voice) const override {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }

    float Position(VoiceId voice) const override {
        ALfloat seconds = 0;
        alGetSourcef(voice, AL_SEC_OFFSET, &seconds);
        return seconds;
    }

    bool IsConnected() const override {
#ifdef ALC_CONNECTED
        if (!alcIsExtensionPresent(device_, "ALC_EXT_disconnect")) return true;
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
        return connected == ALC_TRUE;
#else
        return true;  // this OpenAL (the browser's) has no disconnect extension
#endif
    }

private:
    struct Buffer {
        ALuint id = 0;
        int users = 0;  // sources playing it
    };

    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers_.find(clip.get()); it != buffers_.end()) return it->second.id;
        ALuint id = 0;
        alGenBuffers(1, &id);
        ALenum format = clip->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& samples = clip->Samples();
        alBufferData(id, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(samples[0])), clip->SampleRate());
        if (alGetError() != AL_NO_ERROR) {
            Log::Error("OpenAL", "cannot upload the sound " + clip->Name());
            alDeleteBuffers(1, &id);
            return 0;
        }
        buffers_[clip.get()].id = id;
        return id;
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<ALuint, const AudioClip*> sources_;  // the clip each source plays
    // Keyed by clip: a playing source holds its clip alive through the audio service.
    std::unordered_map<const AudioClip*, Buffer> buffers_;
};

/// Without a sound card, ALSA's library prints a screenful of errors of its own while OpenAL
/// Soft asks it for a device: leave ALSA out then (other backends still get asked), unless
/// OpenAL Soft was configured by hand. The caller reports the missing device in one line.
void LeaveOutAlsaWithoutSoundCards() {
#ifdef __linux__
    if (std::getenv("ALSOFT_DRIVERS") || std::getenv("ALSOFT_CONF")) return;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos) return;
    setenv("ALSOFT_DRIVERS", "-alsa", 0);
#endif
}

}  // namespace

std::unique_ptr<AudioOutput> OpenSoundDevice(std::string& failure) {
    LeaveOutAlsaWithoutSoundCards();
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        failure = "no sound device found";
        return nullptr;
    }
    // The full name tells the backend; the plain specifier is "OpenAL Soft" for all of them.
    bool fullNames = alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT");
    const ALCchar* name = alcGetString(device, fullNames ? ALC_ALL_DEVICES_SPECIFIER : ALC_DEVICE_SPECIFIER);
    if (name && std::string(name) == kSilentDeviceName) {
        alcCloseDevice(device);
        failure = "the sound device makes no sound (\"No Output\")";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        failure = "the sound device cannot be started";
        return nullptr;
    }
    return std::make_unique<OpenAlOutput>(device, context);
}

}  // namespace engine
