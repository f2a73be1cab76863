/*
 * Turns recipe text into an EffectRecipe by looking up each line's key in a table of handlers,
 * each of which checks its values and stores them in one or more fields. A bad line is reported
 * through the shared FieldReader and parsing goes on, so one pass can report several mistakes.
 * Checks that compare fields with each other come last, and only if no line failed.
 */
#include "EffectRecipe.h"

#include <functional>
#include <map>

#include "Loudness.h"
#include "NoteName.h"
#include "RecipeText.h"

namespace soundbuilder {

namespace {

// Limits each single time as well as the whole clip, which also bounds how many samples
// renderEffect allocates.
constexpr double kMaxSeconds = 10.0;

// Reads with a wide range first, so that a plausible but unsupported rate such as 48000 gets the
// message naming the two accepted ones. The caller must have checked that the line has a value.
std::optional<int> readSampleRate(FieldReader& reader, const RecipeLine& line) {
    std::optional<long long> rate = reader.integer(line, 0, 0, 1000000);
    if (!rate) return std::nullopt;
    if (*rate != 22050 && *rate != 44100) {
        reader.error(line, "expected 22050 or 44100, got " + line.values[0]);
        return std::nullopt;
    }
    return static_cast<int>(*rate);
}

std::optional<Wave> readWave(FieldReader& reader, const RecipeLine& line) {
    std::optional<Wave> wave = parseWave(line.values[0]);
    if (!wave) reader.error(line, "expected square, triangle, saw, sine or noise, got '" + line.values[0] + "'");
    return wave;
}

std::optional<double> readPitch(FieldReader& reader, const RecipeLine& line, std::size_t index) {
    std::optional<double> hz = parsePitchHz(line.values[index]);
    if (!hz)
        reader.error(line, "expected a note name (like C5 or F#4) or 10-20000 Hz, got '" + line.values[index] + "'");
    return hz;
}

}  // namespace

EffectRecipe parseEffectRecipe(std::string_view text, const std::string& fileName, Diagnostics& errors) {
    EffectRecipe r;
    FieldReader reader(fileName, errors);

    // Each of these builders returns a handler that outlives the call, so the limits are captured
    // by value while the target refers to a field of `r`. A value that fails to parse leaves the
    // field at its default.
    auto num = [&](double& target, double min, double max) {
        return [&target, &reader, min, max](const RecipeLine& line) {
            if (!reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, min, max)) target = *v;
        };
    };
    // An optional field stays empty unless its key is given with a valid value, and the renderer
    // takes empty as no filter.
    auto optNum = [&](std::optional<double>& target, double min, double max) {
        return [&target, &reader, min, max](const RecipeLine& line) {
            if (!reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, min, max)) target = *v;
        };
    };
    auto pitch = [&](double& target) {
        return [&target, &reader](const RecipeLine& line) {
            if (!reader.expectCount(line, 1)) return;
            if (auto v = readPitch(reader, line, 0)) target = *v;
        };
    };

    using Handler = std::function<void(const RecipeLine&)>;
    const std::map<std::string, Handler, std::less<>> handlers = {
        {"rate",
         [&](const RecipeLine& line) {
             if (!reader.expectCount(line, 1)) return;
             if (auto v = readSampleRate(reader, line)) r.sampleRate = *v;
         }},
        {"volume", num(r.volume, 0.0, 1.0)},
        {"level", num(r.levelDb, kTrimMinDb, 0.0)},
        {"wave",
         [&](const RecipeLine& line) {
             if (!reader.expectCount(line, 1)) return;
             if (auto v = readWave(reader, line)) r.wave = *v;
         }},
        {"duty", num(r.duty, 0.01, 0.99)},
        {"duty_slide", num(r.dutySlide, -10.0, 10.0)},
        {"attack", num(r.attack, 0.0, kMaxSeconds)},
        {"sustain", num(r.sustain, 0.0, kMaxSeconds)},
        {"punch", num(r.punch, 0.0, 1.0)},
        {"decay", num(r.decay, 0.0, kMaxSeconds)},
        {"pitch", pitch(r.pitchHz)},
        {"slide", num(r.slide, -1000.0, 1000.0)},
        {"slide_accel", num(r.slideAccel, -10000.0, 10000.0)},
        {"pitch_min", pitch(r.pitchMinHz)},
        {"pitch_max", pitch(r.pitchMaxHz)},
        {"vibrato_depth", num(r.vibratoDepth, 0.0, 24.0)},
        {"vibrato_speed", num(r.vibratoSpeed, 0.0, 100.0)},
        {"arpeggio",
         [&](const RecipeLine& line) {
             if (!reader.expectAtLeast(line, 2)) return;
             auto step = reader.number(line, 0, 0.001, kMaxSeconds);
             std::vector<double> offsets;
             bool ok = step.has_value();
             // Goes on after a bad offset so that every bad one on the line is reported, then
             // stores step and offsets together or not at all. Values 0.05, 0, 4, 7 give a step of
             // 0.05 s and three offsets.
             for (std::size_t i = 1; i < line.values.size(); ++i) {
                 auto v = reader.number(line, i, -48.0, 48.0);
                 if (!v)
                     ok = false;
                 else
                     offsets.push_back(*v);
             }
             if (!ok) return;
             r.arpeggioStep = *step;
             r.arpeggio = std::move(offsets);
         }},
        {"repeat", num(r.repeat, 0.0, kMaxSeconds)},
        {"lowpass", optNum(r.lowPassHz, 10.0, 20000.0)},
        {"lowpass_slide", num(r.lowPassSlide, -20.0, 20.0)},
        {"highpass", optNum(r.highPassHz, 10.0, 20000.0)},
        {"seed",
         [&](const RecipeLine& line) {
             if (!reader.expectCount(line, 1)) return;
             // The upper bound is the largest 32-bit unsigned value, so the cast cannot change the
             // number.
             if (auto v = reader.integer(line, 0, 0, 4294967295LL)) r.seed = static_cast<std::uint32_t>(*v);
         }},
    };

    std::map<std::string, int, std::less<>> seenOn;
    for (const RecipeLine& line : splitRecipeLines(text)) {
        auto handler = handlers.find(line.key);
        if (handler == handlers.end()) {
            reader.error(line, "unknown key");
            continue;
        }
        // The key is recorded before its values are checked, so a repeat is reported even when the
        // first line was faulty. The repeat's values are not read.
        auto [it, fresh] = seenOn.emplace(line.key, line.number);
        if (!fresh) {
            reader.error(line, "given twice (first on line " + std::to_string(it->second) + ")");
            continue;
        }
        handler->second(line);
    }

    // A key the recipe leaves out gives 0, which makes the diagnostic concern the whole file
    // instead of a line.
    auto lineOf = [&](const char* key) {
        auto it = seenOn.find(key);
        return it == seenOn.end() ? 0 : it->second;
    };
    // A failed line leaves a default behind, so comparing fields after an error could blame values
    // the designer never wrote.
    if (reader.errorCount() == 0) {
        if (r.lengthSeconds() <= 0.0) {
            reader.error(lineOf("sustain"), "sustain", "attack + sustain + decay is 0 s: the sound would be empty");
        } else if (r.lengthSeconds() > kMaxSeconds) {
            // Times that each pass their own limit can still add up to too much: 5 + 4 + 3 gives
            // 12 s.
            reader.error(lineOf("sustain"), "sustain", "attack + sustain + decay is longer than 10 s");
        }
        // renderEffect clamps the pitch between these two, and std::clamp is undefined when the
        // lower bound is above the upper.
        if (r.pitchMinHz > r.pitchMaxHz) {
            reader.error(lineOf("pitch_min"), "pitch_min", "is above pitch_max");
        }
    }
    return r;
}

}  // namespace soundbuilder
