/*
 * Turns WAV and Ogg Vorbis bytes into 16-bit PCM and wraps the result in clips. The decoders
 * report failure through the error text of a DecodedSound, and clipOf turns that into a null clip
 * or a filled one. A pending clip works differently: it exists before its samples do, and collect
 * moves the decoded data in on first need, so a failure there leaves an empty clip carrying an
 * error instead of a null pointer. Once collect has consumed the future, later calls return at
 * once and the clip no longer changes.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

#include <vorbis/vorbisfile.h>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace engine {

namespace {

// The counter is atomic, so clips built on different threads still get different ids. Counting
// starts at 1.
uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{1};
    return counter++;
}

// Assembles the value byte by byte, so it needs no alignment and gives the same result on any host
// byte order. The top byte is widened to unsigned first, because shifting a set high bit into a
// signed int would overflow.
uint32_t le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

// Returns false so that a check can set the text and bail out in one statement; a null error drops
// the text.
bool fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

struct WavFormat {
    int encoding = 0;  // 1 integer PCM, 3 IEEE float
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Everything decodeWav and decodeSample rely on is settled here: one or two channels, a sample
// size they can read, and a block size above zero. The caller must have made sure that size bytes
// are present.
bool parseFormat(const uint8_t* p, uint32_t size, WavFormat& f, std::string* error) {
    if (size < 16) return fail(error, "format chunk too short");
    f.encoding = le16(p);
    f.channels = le16(p + 2);
    f.sampleRate = int(le32(p + 4));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    // WAVE_FORMAT_EXTENSIBLE keeps the real encoding in its sub-format GUID.
    if (f.encoding == 0xFFFE) {
        if (size < 40) return fail(error, "extensible format chunk too short");
        // The first two bytes of the sub-format hold the plain encoding number, so the checks
        // below serve both kinds of header.
        f.encoding = le16(p + 24);
    }
    if (f.encoding != 1 && f.encoding != 3)
        return fail(error, "unsupported encoding " + std::to_string(f.encoding));
    if (f.channels != 1 && f.channels != 2)
        return fail(error, "unsupported channel count " + std::to_string(f.channels));
    if (f.sampleRate <= 0 || f.sampleRate > 384000)
        return fail(error, "bad sample rate " + std::to_string(f.sampleRate));
    bool intOk = f.encoding == 1 && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    bool floatOk = f.encoding == 3 && (f.bits == 32 || f.bits == 64);
    if (!intOk && !floatOk) return fail(error, "unsupported sample size " + std::to_string(f.bits));
    // Frames are counted with blockAlign but samples are stepped by bits / 8, so the two must
    // agree or the reads could pass the end of the data. 16-bit stereo needs 2 * 16 / 8 = 4.
    if (f.blockAlign != f.channels * f.bits / 8) return fail(error, "bad block alignment");
    return true;
}

// Clamping first keeps the rounded value within int16_t. Scaling by 32767 is symmetric: 1.0 gives
// 32767, -1.0 gives -32767 and 0.5 gives 16384.
int16_t fromFloat(double v) {
    v = std::clamp(v, -1.0, 1.0);
    return int16_t(std::lround(v * 32767.0));
}

int16_t decodeSample(const uint8_t* p, const WavFormat& f) {
    if (f.encoding == 3) {
        if (f.bits == 32) {
            float v;
            // Copied rather than cast, since a sample in the byte buffer may not be aligned for a
            // float. NaN and infinities become silence, as clamping would not remove a NaN.
            std::memcpy(&v, p, 4);
            return fromFloat(std::isfinite(v) ? v : 0.0);
        }
        double v;
        std::memcpy(&v, p, 8);
        return fromFloat(std::isfinite(v) ? v : 0.0);
    }
    switch (f.bits) {
        case 8:
            // Centres on 128 and widens: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
            return int16_t((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16:
            return int16_t(le16(p));
        case 24:
            return int16_t(le16(p + 1));  // keep the top 16 bits
        default:
            // Only 32-bit integers get here, parseFormat having refused other sizes; the low two
            // bytes are dropped.
            return int16_t(le16(p + 2));
    }
}

// Walks the chunks in file order, skipping unknown ones, until both format and data are known. The
// data chunk may come before the format, so its place is remembered and decoding waits until the
// walk is over.
DecodedSound decodeWav(std::span<const uint8_t> bytes) {
    DecodedSound out;
    std::string* error = &out.error;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        fail(error, "not a RIFF/WAVE file");
        return out;
    }
    WavFormat format;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + at;
        size_t size = le32(chunk + 4);
        // Cannot wrap, because the loop condition guarantees the 8 header bytes.
        size_t available = bytes.size() - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size > available) {
                fail(error, "format chunk cut off");
                return out;
            }
            if (!parseFormat(chunk + 8, uint32_t(size), format, error)) return out;
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Streamed writers leave the size unknown (0 or all ones): take what is there.
            data = chunk + 8;
            dataSize = size == 0 || size > available ? available : size;
            if (haveFormat) break;
        }
        // Chunks are padded to an even length that the size field leaves out: a 5-byte chunk
        // advances by 8 + 5 + 1 = 14. A size past the end simply ends the loop.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat) {
        fail(error, "no format chunk");
        return out;
    }
    if (!data) {
        fail(error, "no data chunk");
        return out;
    }
    // A partial frame at the end is dropped: 10 bytes of 16-bit stereo give 2 frames, and the last
    // 2 bytes are ignored.
    const size_t frames = dataSize / format.blockAlign;
    const int bytesPerSample = format.bits / 8;
    out.samples.resize(frames * format.channels);
    for (size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = decodeSample(data + i * bytesPerSample, format);
    out.channels = format.channels;
    out.sampleRate = format.sampleRate;
    return out;
}

// libvorbisfile reads the file from memory through these.
struct OggReader {
    // Borrowed, so the bytes must outlive the decoder that reads through this.
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

// Hands over at most what is left, and 0 at the end. The subtraction relies on the position never
// passing the size, which oggSeek upholds.
size_t oggRead(void* to, size_t size, size_t count, void* source) {
    auto* r = static_cast<OggReader*>(source);
    const size_t n = std::min(size * count, r->bytes.size() - r->at);
    std::memcpy(to, r->bytes.data() + r->at, n);
    r->at += n;
    return size ? n / size : 0;
}

int oggSeek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<OggReader*>(source);
    const ogg_int64_t base = whence == SEEK_CUR   ? ogg_int64_t(r->at)
                             : whence == SEEK_END ? ogg_int64_t(r->bytes.size())
                                                  : 0;
    const ogg_int64_t to = base + offset;
    // Seeking exactly to the end is allowed, which is how a reader learns the length; anything
    // outside leaves the position untouched and reports failure.
    if (to < 0 || to > ogg_int64_t(r->bytes.size())) return -1;
    r->at = size_t(to);
    return 0;
}

long oggTell(void* source) {
    return long(static_cast<OggReader*>(source)->at);
}

// The stream's length from its end page, read straight from the bytes: a
// file cut short has no complete end page, and the decoder quietly skips a
// damaged page, so a decode that gives other than this many frames is bad.
// Negative when there is no complete end page.
int64_t endPageFrames(std::span<const uint8_t> bytes) {
    constexpr size_t kHeader = 27;
    // Searches backwards for the last page header, starting at the last offset where 27 bytes
    // still fit: for 100 bytes the first one tried is 73. Shorter input skips the loop.
    for (size_t at = bytes.size() >= kHeader ? bytes.size() - kHeader + 1 : 0; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
        const uint8_t* page = bytes.data() + at;
        const size_t segments = page[26];
        if (at + kHeader + segments > bytes.size()) return -1;
        size_t body = 0;
        // The segment table follows the fixed header, one length byte per segment, and their sum
        // is the size of the page body.
        for (size_t i = 0; i < segments; ++i) body += page[kHeader + i];
        // The page must carry the end-of-stream flag and finish exactly at the last byte, so
        // trailing data is refused as well.
        if ((page[5] & 4) == 0 || at + kHeader + segments + body != bytes.size()) return -1;
        int64_t granule = 0;
        // The granule position is stored little-endian in bytes 6 to 13, hence the walk from the
        // highest byte down. For Vorbis it counts frames, not single samples.
        for (int i = 7; i >= 0; --i) granule = granule << 8 | page[6 + i];
        return granule;
    }
    return -1;
}

DecodedSound decodeOgg(std::span<const uint8_t> bytes) {
    DecodedSound out;
    OggReader reader{bytes};
    OggVorbis_File file;
    // No close callback, as the bytes belong to the caller and there is nothing to release.
    const ov_callbacks callbacks{oggRead, oggSeek, nullptr, oggTell};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        out.error = "not an Ogg Vorbis file, or its headers are damaged";
        return out;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info ? info->channels : 0;
    out.sampleRate = info ? int(info->rate) : 0;
    if (out.channels != 1 && out.channels != 2) {
        out.error = "unsupported channel count " + std::to_string(out.channels);
    } else if (const int64_t expected = endPageFrames(bytes); expected < 0) {
        out.error = "the Ogg stream is cut short";
    } else {
        // Only saves reallocations; the length is judged after the loop by what was really
        // decoded.
        if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0)
            out.samples.reserve(size_t(total) * out.channels);
        char buffer[8192];
        int section = 0;
        for (;;) {
            // Asks for little-endian, 2-byte, signed samples. The result is a byte count, 0 at the
            // end and negative for a gap or bad data.
            const long n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
            if (n == 0) break;
            if (n < 0) {
                out.error = "damaged Ogg Vorbis data";
                break;
            }
            const size_t at = out.samples.size();
            out.samples.resize(at + size_t(n) / 2);
            std::memcpy(out.samples.data() + at, buffer, size_t(n) / 2 * 2);
        }
        // Expected counts frames while the vector counts samples: 48000 stereo frames must have
        // produced 96000 entries.
        if (out.error.empty() && int64_t(out.samples.size()) != expected * out.channels)
            out.error = "damaged Ogg Vorbis data";
    }
    ov_clear(&file);
    // A failure halfway leaves no partial sound behind, only the error.
    if (!out.error.empty()) out.samples.clear();
    return out;
}

std::shared_ptr<const AudioClip> clipOf(DecodedSound d, std::string name, std::string* error) {
    if (!d.error.empty()) {
        fail(error, std::move(d.error));
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(d.samples), d.channels,
                                             d.sampleRate);
}

// The flag tells a file that could not be opened from an empty one, since both return no bytes.
std::vector<uint8_t> readAll(const std::filesystem::path& path, bool& opened) {
    std::ifstream in(path, std::ios::binary);
    opened = bool(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Channels must not be zero, because the trim below divides by it; five stereo samples are cut to
// four.
AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(interleaved)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(nextClipId()) {
    samples_.resize(samples_.size() / channels_ * channels_);  // whole frames only
}

std::shared_ptr<const AudioClip> AudioClip::fromSamples(std::string name,
                                                        std::vector<int16_t> interleaved,
                                                        int channels, int sampleRate) {
    if ((channels != 1 && channels != 2) || sampleRate <= 0) return nullptr;
    return std::make_shared<const AudioClip>(std::move(name), std::move(interleaved), channels,
                                             sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::fromWav(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error) {
    return clipOf(decodeWav(bytes), std::move(name), error);
}

std::shared_ptr<const AudioClip> AudioClip::fromOgg(std::span<const uint8_t> bytes,
                                                    std::string name, std::string* error) {
    return clipOf(decodeOgg(bytes), std::move(name), error);
}

// Chooses by content, not by file extension. Whatever lacks the Ogg signature goes to the WAV
// decoder, so unknown data is reported as not being RIFF/WAVE.
DecodedSound AudioClip::decode(std::span<const uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return decodeOgg(bytes);
    return decodeWav(bytes);
}

DecodedSound AudioClip::decodeFile(const std::filesystem::path& path) {
    bool opened = false;
    const auto bytes = readAll(path, opened);
    if (!opened)
        return {
            .samples = {}, .channels = 0, .sampleRate = 0, .error = "cannot open " + path.string()};
    DecodedSound d = decode(bytes);
    if (!d.error.empty()) d.error = path.string() + ": " + d.error;
    return d;
}

std::shared_ptr<const AudioClip> AudioClip::loadFile(const std::filesystem::path& path,
                                                     std::string* error) {
    // The clip is named after the file without folder or extension.
    return clipOf(decodeFile(path), path.stem().string(), error);
}

std::shared_ptr<const AudioClip> AudioClip::pending(std::string name,
                                                    std::future<DecodedSound> decode,
                                                    std::function<void()> runNow) {
    // One channel at 48000 Hz is a placeholder that collect replaces. It also keeps the divisions
    // in frames and lengthSeconds valid if the decode fails: 0 samples give a length of 0 seconds.
    auto clip = std::make_shared<AudioClip>(std::move(name), std::vector<int16_t>{}, 1, 48000);
    clip->pending_ = std::move(decode);
    clip->runNow_ = std::move(runNow);
    return clip;
}

bool AudioClip::ready() const {
    // A deferred future answers "deferred" here rather than "ready", so polling never sets off its
    // decode. Past this check the result is there, and collect takes it in without waiting.
    if (pending_.valid() && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    collect();
    return true;
}

// Deferred and finished futures give other statuses than timeout, so both come out false, as does
// a clip already collected.
bool AudioClip::decodingElsewhere() const {
    return pending_.valid() &&
           pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout;
}

const AudioClip& AudioClip::collect() const {
    if (!pending_.valid()) return *this;
    // Must come before the wait, or a decode that no worker has picked up would never finish. The
    // exchange empties the member first, so it is called once at most.
    if (auto run = std::exchange(runNow_, nullptr)) run();
    DecodedSound d;
    try {
        // Waits if need be, and leaves the future invalid, which marks the clip as collected for
        // all later calls.
        d = pending_.get();
    } catch (const std::future_error&) {
        // Reached when the promise was destroyed without a result, as when queued work is
        // discarded.
        d.error = name_ + ": the decode was dropped";
    }
    if (d.error.empty()) {
        samples_ = std::move(d.samples);
        channels_ = d.channels;
        sampleRate_ = d.sampleRate;
        // Trims to whole frames as the constructor does, which only saw the empty placeholder.
        samples_.resize(samples_.size() / channels_ * channels_);
    } else {
        error_ = std::move(d.error);
    }
    return *this;
}

// "sounds/water_hose" becomes assetDir/sounds/water_hose.ogg. An absolute path ignores assetDir,
// and any dot suffix counts as an extension, so "step.1" gets no ".ogg".
std::filesystem::path AudioClip::resolve(const std::filesystem::path& assetDir,
                                         std::string_view name) {
    std::filesystem::path p(name);
    if (p.is_relative()) p = assetDir / p;
    if (!p.has_extension()) p += ".ogg";
    return p;
}

// Without an AudioSystem nothing is cached: each call reads and decodes the file again and yields
// a separate clip with its own id.
std::shared_ptr<const AudioClip> AudioClip::load(Engine& engine, std::string_view name) {
    if (auto* audio = engine.subsystem<AudioSystem>()) return audio->clip(name);
    std::string error;
    auto clip = loadFile(resolve(CARWASH_ASSET_DIR, name), &error);
    if (!clip) engine.log().warning("Sound clip not loaded: " + error);
    return clip;
}

}  // namespace engine
