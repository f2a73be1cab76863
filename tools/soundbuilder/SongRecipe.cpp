/*
 * Parses a song recipe into a SongRecipe and converts its tick times to samples. SongParser feeds
 * each line to the handler of the open block (top level, instrument or pattern), and an include
 * runs the same loop over a second text with the same parser state. Instruments must be defined
 * before a pattern uses them, while the words of the order are only collected and are resolved in
 * finish, once everything has been read. Errors are appended and parsing goes on, so a pattern
 * that fails is removed and its name remembered to avoid a second report.
 */
#include "SongRecipe.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "Loudness.h"
#include "NoteName.h"
#include "RecipeText.h"

namespace soundbuilder {

// A pattern counts once for each step that plays it. The indexes are not checked here: finish adds
// only steps whose pattern exists.
long long SongRecipe::lengthTicks() const {
    long long ticks = 0;
    for (const OrderStep& step : order) ticks += patterns[step.pattern].lengthTicks;
    return ticks;
}

// Works from the start of the song each time, so rounding errors do not add up. At 120 beats a
// minute and 22050 Hz, tick 24 gives 24 * 60 * 22050 / (120 * 24) = 11025, half a second.
long long SongRecipe::sampleAtTick(long long tick) const {
    return std::llround(static_cast<double>(tick) * 60.0 * sampleRate / (tempo * kTicksPerBeat));
}

namespace {

// The message in finish spells out "120 s" itself, so both must change together.
constexpr double kMaxSongSeconds = 120.0;
constexpr int kDefaultLengthTicks = kTicksPerBeat;  // a quarter note until a length is written

// Leaving out '+' and '-' matters: orderWord cuts a word at the first of them to separate the
// pattern name from its transposition.
bool isName(std::string_view s) {
    if (s.empty() || s.size() > 64) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An included file is a plain name next to the song: never a path, so a
// recipe cannot reach outside the recipe folder.
bool isIncludeName(std::string_view s) {
    // Five characters is the shortest name with something before ".inc". Slashes and backslashes
    // fail the character test below, which rules out any folder part.
    if (s.size() < 5 || s.substr(s.size() - 4) != ".inc" || s.front() == '.') return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
}

// For messages only: 36 ticks read as "1.5".
std::string beats(long long ticks) {
    std::ostringstream s;
    s << static_cast<double>(ticks) / kTicksPerBeat;
    return s.str();
}

// One word of the order, kept until finish. It carries its own file and line because the word may
// come from an included file, whose reader is gone by then.
struct OrderWord {
    std::string file;
    int line = 0;
    std::string name;
    int transpose = 0;
};

// The state of one instrument's track while its pattern is open. It lives across lines, so a
// second line for the same instrument carries on at `ticks` with the length last used.
// lastChordSize has meaning only while lastWasNote is true.
struct TrackInProgress {
    Track track;
    int ticks = 0;
    int lastLength = kDefaultLengthTicks;
    int firstLine = 0;
    bool lastWasNote = false;
    std::size_t lastChordSize = 0;
};

// Good for one song: parse does not clear the maps or the collected order, so a second call would
// see the first song's names. Both constructor arguments are kept by reference and must outlive
// the parser.
class SongParser {
public:
    SongParser(const IncludeReader& include, Diagnostics& errors) : include_(include), errors_(errors) {}

    SongRecipe parse(std::string_view text, const std::string& fileName) {
        FieldReader reader(fileName, errors_);
        parseFile(text, reader, false);
        finish(reader);
        return song_;
    }

private:
    enum class Block { None, Instrument, Pattern };

    // Also entered from within itself through includeFile. That is sound for the shared block_
    // because `include` is only read at top level, and each call leaves block_ at None, which is
    // what the outer loop expects to continue with.
    void parseFile(std::string_view text, FieldReader& reader, bool included) {
        block_ = Block::None;
        for (const RecipeLine& line : splitRecipeLines(text)) {
            switch (block_) {
                case Block::None:
                    topLevel(line, reader, included);
                    break;
                case Block::Instrument:
                    instrumentLine(line, reader);
                    break;
                case Block::Pattern:
                    patternLine(line, reader);
                    break;
            }
        }
        // The text ended inside a block. A block cannot run on into another file, so an included
        // file has to close its own.
        if (block_ != Block::None) {
            const char* what = block_ == Block::Instrument ? "instrument" : "pattern";
            reader.error(blockLine_, what, std::string(what) + " '" + blockName_ + "' has no 'end'");
            if (block_ == Block::Pattern) {
                // A bad header's name is not recorded: it is either no valid name or belongs to an
                // earlier pattern, and it was reported when the block opened.
                if (!badPattern_) failedPatterns_.insert(blockName_);
                song_.patterns.pop_back();
            }
            block_ = Block::None;
        }
    }

    // The keys seen are shared by the song and its includes, so a `tempo` in both is an error that
    // names the first place as file:line. A key counts as given even when its value then proves
    // bad.
    bool once(const RecipeLine& line, FieldReader& reader) {
        auto [it, fresh] = topSeen_.emplace(line.key, reader.file() + ":" + std::to_string(line.number));
        if (!fresh) reader.error(line, "given twice (first at " + it->second + ")");
        return fresh;
    }

    void topLevel(const RecipeLine& line, FieldReader& reader, bool included) {
        const std::string& key = line.key;
        if (key == "rate") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            // The wide range lets a plausible but unsupported rate such as 48000 reach the message
            // that names the two accepted ones, instead of a range error.
            if (auto v = reader.integer(line, 0, 0, 1000000)) {
                if (*v != 22050 && *v != 44100) {
                    reader.error(line, "expected 22050 or 44100, got " + line.values[0]);
                } else {
                    song_.sampleRate = static_cast<int>(*v);
                }
            }
        } else if (key == "tempo") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, 30.0, 300.0)) song_.tempo = *v;
        } else if (key == "volume") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, 0.0, 2.0)) song_.volume = *v;
        } else if (key == "level") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, kTrimMinDb, 0.0)) song_.levelDb = *v;
        } else if (key == "loop") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            if (auto v = reader.yesNo(line, 0)) song_.loop = *v;
        } else if (key == "transpose") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            if (auto v = reader.integer(line, 0, -24, 24)) song_.transpose = static_cast<int>(*v);
        } else if (key == "seed") {
            if (!once(line, reader) || !reader.expectCount(line, 1)) return;
            // The upper bound is the largest 32-bit unsigned value, so the cast cannot lose
            // anything.
            if (auto v = reader.integer(line, 0, 0, 4294967295LL)) song_.seed = static_cast<std::uint32_t>(*v);
        } else if (key == "include") {
            includeFile(line, reader, included);
        } else if (key == "instrument") {
            openInstrument(line, reader);
        } else if (key == "pattern") {
            openPattern(line, reader);
        } else if (key == "order") {
            // Not guarded by once: further `order` lines add to the end, which lets a long order
            // be split over several lines.
            if (!reader.expectAtLeast(line, 1)) return;
            for (const std::string& word : line.values) orderWord(line, word, reader);
        } else if (key == "end") {
            reader.error(line, "no instrument or pattern is open");
        } else {
            reader.error(line, "unknown key");
        }
    }

    void includeFile(const RecipeLine& line, FieldReader& reader, bool included) {
        if (!reader.expectCount(line, 1)) return;
        const std::string& name = line.values[0];
        // Stops at one level, which also means that files including each other cannot recurse
        // without end.
        if (included) {
            reader.error(line, "an included file cannot include another");
            return;
        }
        if (!isIncludeName(name)) {
            reader.error(line, "expected a file name ending in .inc in the recipe folder, got '" + name + "'");
            return;
        }
        // An empty std::function would throw when called, so having no include reader is treated
        // like a file that cannot be read.
        std::optional<std::string> text = include_ ? include_(name) : std::nullopt;
        if (!text) {
            reader.error(line, "cannot read '" + name + "'");
            return;
        }
        // A reader of its own makes errors name the included file, while the Diagnostics list
        // stays the shared one.
        FieldReader inner(name, errors_);
        parseFile(*text, inner, true);
    }

    // `end` and `bars` are refused as names because patternLine tests for those words before it
    // looks up instruments, so such an instrument could never be given a track.
    void openInstrument(const RecipeLine& line, FieldReader& reader) {
        if (!reader.expectCount(line, 1)) return;
        const std::string& name = line.values[0];
        // A bad header still opens the block, so that its lines are not
        // reported again as unknown top-level keys.
        if (!isName(name) || name == "end" || name == "bars") {
            reader.error(line, "expected a name of letters, digits and '_', got '" + name + "'");
        } else if (instrumentIndex_.count(name)) {
            reader.error(line, "instrument '" + name + "' is defined twice");
        } else {
            // Taken before the push_back below, so size() is the index the new instrument will
            // get. A duplicate leaves the map pointing at the first definition.
            instrumentIndex_[name] = song_.instruments.size();
        }
        Instrument inst;
        inst.name = name;
        song_.instruments.push_back(inst);
        enterBlock(Block::Instrument, line, name);
    }

    void openPattern(const RecipeLine& line, FieldReader& reader) {
        if (!reader.expectCount(line, 1)) return;
        const std::string& name = line.values[0];
        badPattern_ = false;
        if (!isName(name)) {
            reader.error(line, "expected a name of letters, digits and '_', got '" + name + "'");
            badPattern_ = true;
        } else if (patternIndex_.count(name)) {
            reader.error(line, "pattern '" + name + "' is defined twice");
            badPattern_ = true;
        }
        Pattern p;
        p.name = name;
        // Pushed now so that the open pattern is patterns.back(), but entered in patternIndex_
        // only by closePattern. Until then no order can find it, and a failed one can simply be
        // popped.
        song_.patterns.push_back(p);
        tracks_.clear();
        bars_.reset();
        enterBlock(Block::Pattern, line, name);
    }

    // Clearing blockSeen_ lets each block use the same keys again. The line and name are kept for
    // errors that are only found at the end of the block.
    void enterBlock(Block block, const RecipeLine& line, const std::string& name) {
        block_ = block;
        blockLine_ = line.number;
        blockName_ = name;
        blockSeen_.clear();
    }

    void instrumentLine(const RecipeLine& line, FieldReader& reader) {
        Instrument& inst = song_.instruments.back();
        if (line.key == "end") {
            if (reader.expectCount(line, 0)) block_ = Block::None;
            return;
        }
        auto [it, fresh] = blockSeen_.emplace(line.key, line.number);
        // A bad value leaves the target at its default, so parsing can go on with a usable
        // Instrument.
        auto num = [&](double& target, double min, double max) {
            if (!reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, min, max)) target = *v;
        };
        auto optNum = [&](std::optional<double>& target, double min, double max) {
            if (!reader.expectCount(line, 1)) return;
            if (auto v = reader.number(line, 0, min, max)) target = *v;
        };
        // Must list the same keys as the chain below. One missing here is rejected as unknown; one
        // listed only here would be accepted and do nothing.
        static const std::set<std::string, std::less<>> kKeys = {
            "wave",          "duty",          "volume",        "attack", "decay",   "sustain_level", "release", "gate",
            "vibrato_depth", "vibrato_speed", "vibrato_delay", "slide",  "lowpass", "highpass",      "pitch"};
        if (!kKeys.count(line.key)) {
            reader.error(line, "unknown key in instrument '" + inst.name + "'");
            return;
        }
        if (!fresh) {
            reader.error(line, "given twice (first on line " + std::to_string(it->second) + ")");
            return;
        }
        const std::string& key = line.key;
        if (key == "wave") {
            if (!reader.expectCount(line, 1)) return;
            if (auto w = parseWave(line.values[0])) {
                inst.wave = *w;
            } else {
                reader.error(line, "expected square, triangle, saw, sine or noise, got '" + line.values[0] + "'");
            }
        } else if (key == "duty") {
            num(inst.duty, 0.01, 0.99);
        } else if (key == "volume") {
            num(inst.volume, 0.0, 1.0);
        } else if (key == "attack") {
            num(inst.attack, 0.0, 10.0);
        } else if (key == "decay") {
            num(inst.decay, 0.0, 10.0);
        } else if (key == "sustain_level") {
            num(inst.sustainLevel, 0.0, 1.0);
        } else if (key == "release") {
            num(inst.release, 0.0, 10.0);
        } else if (key == "gate") {
            num(inst.gate, 0.05, 1.0);
        } else if (key == "vibrato_depth") {
            num(inst.vibratoDepth, 0.0, 12.0);
        } else if (key == "vibrato_speed") {
            num(inst.vibratoSpeed, 0.0, 50.0);
        } else if (key == "vibrato_delay") {
            num(inst.vibratoDelay, 0.0, 10.0);
        } else if (key == "slide") {
            num(inst.slide, -2000.0, 2000.0);
        } else if (key == "lowpass") {
            optNum(inst.lowPassHz, 10.0, 20000.0);
        } else if (key == "highpass") {
            optNum(inst.highPassHz, 10.0, 20000.0);
        } else if (key == "pitch") {
            if (!reader.expectCount(line, 1)) return;
            if (auto hz = parsePitchHz(line.values[0])) {
                // MIDI 69 is A at 440 Hz and an octave is 12 semitones: 220 Hz gives 69 + 12 * -1
                // = 57. The result is not rounded, so a pitch in Hz may fall between notes.
                inst.hitMidi = 69.0 + 12.0 * std::log2(*hz / 440.0);
            } else {
                reader.error(line, "expected a note name (like C2) or 10-20000 Hz, got '" + line.values[0] + "'");
            }
        }
    }

    void patternLine(const RecipeLine& line, FieldReader& reader) {
        if (line.key == "end") {
            if (!reader.expectCount(line, 0)) return;
            closePattern(reader);
            block_ = Block::None;
            return;
        }
        if (line.key == "bars") {
            auto [it, fresh] = blockSeen_.emplace(line.key, line.number);
            if (!fresh) {
                reader.error(line, "given twice (first on line " + std::to_string(it->second) + ")");
                return;
            }
            if (!reader.expectCount(line, 1)) return;
            if (auto v = reader.integer(line, 0, 1, 64)) bars_ = BarsAt{static_cast<int>(*v), line.number};
            return;
        }
        // Looked up at once, so the instrument has to be defined above, in this file or an earlier
        // include.
        auto inst = instrumentIndex_.find(line.key);
        if (inst == instrumentIndex_.end()) {
            reader.error(line, "unknown key: not 'bars', 'end' or an instrument defined above");
            return;
        }
        if (!reader.expectAtLeast(line, 1)) return;
        // try_emplace finds the existing track if this instrument already had a line in the
        // pattern, so its notes continue there instead of starting again at tick 0.
        auto [slot, fresh] = tracks_.try_emplace(line.key);
        TrackInProgress& t = slot->second;
        if (fresh) {
            t.track.instrument = inst->second;
            t.firstLine = line.number;
        }
        // The reference stays valid because instruments are added only at top level, never while a
        // pattern is open.
        const Instrument& instrument = song_.instruments[inst->second];
        for (std::size_t i = 0; i < line.values.size(); ++i) noteWord(line, i, instrument, t, reader);
    }

    // One word of a track: a note (c5, F#4, bb3) or chord (c4+e4+g4), `x` (the instrument's own
    // pitch), `r` (rest) or `-` (holds the note before), then optionally
    // `/N` (1/N of a bar, N dividing 96) and a `.` (half as long again).
    void noteWord(const RecipeLine& line, std::size_t index, const Instrument& instrument, TrackInProgress& t,
                  FieldReader& reader) {
        const std::string& word = line.values[index];
        const std::string where = " (word " + std::to_string(index + 1) + ")";
        std::string_view body = word;
        // A word without `/N` takes the length of the word before it, rests and holds included: in
        // `c4/8 e4 r` all three last 12 ticks.
        int length = t.lastLength;
        if (std::size_t slash = body.find('/'); slash != std::string_view::npos) {
            std::string_view len = body.substr(slash + 1);
            body = body.substr(0, slash);
            bool dotted = !len.empty() && len.back() == '.';
            if (dotted) len.remove_suffix(1);
            std::optional<double> n = parseNumber(len);
            // Anything but a whole number from 1 to 96 becomes 0, and the next test checks for 0
            // first so that the remainder never divides by it. `/5` gets past this line but fails
            // there, as 96 % 5 is 1.
            int divisor = n && *n == std::floor(*n) && *n >= 1 && *n <= kTicksPerBar ? static_cast<int>(*n) : 0;
            if (divisor == 0 || kTicksPerBar % divisor != 0) {
                reader.error(line, "bad length in '" + word + "'" + where +
                                       ": expected /1 /2 /3 /4 /6 /8 /12 /16 "
                                       "/24 /32 /48 /96, optionally dotted");
                return;
            }
            length = kTicksPerBar / divisor;
            if (dotted) {
                // A dot adds half the length, which must be a whole number of ticks: `/8.` is 12 +
                // 6 = 18, while `/32` is 3 ticks and cannot be dotted.
                if (length % 2 != 0) {
                    reader.error(line, "'" + word + "'" + where + " cannot be dotted: too short");
                    return;
                }
                length += length / 2;
            }
        }
        if (body == "r") {
            t.ticks += length;
            t.lastLength = length;
            t.lastWasNote = false;
            return;
        }
        if (body == "-") {
            if (!t.lastWasNote) {
                reader.error(line, "'" + word + "'" + where + " holds nothing: it must follow a note");
                return;
            }
            // The notes of the last chord are the last lastChordSize entries, and all of them grow
            // together. lastWasNote stays true, so holds can be chained: `c4/4 - -` is one note of
            // 72 ticks.
            for (std::size_t k = 1; k <= t.lastChordSize; ++k) {
                t.track.notes[t.track.notes.size() - k].lengthTicks += length;
            }
            t.ticks += length;
            t.lastLength = length;
            return;
        }
        std::vector<Note> chord;
        Note note;
        note.startTick = t.ticks;
        note.lengthTicks = length;
        if (body == "x") {
            if (!instrument.hitMidi) {
                reader.error(line, "'x'" + where + " needs a 'pitch' in instrument '" + instrument.name + "'");
                return;
            }
            note.midi = *instrument.hitMidi;
            // Keeps the hit at the instrument's own pitch and makes inRange pass over it.
            note.transposes = false;
            chord.push_back(note);
        } else {
            // c4+e4+g4 sounds the notes together.
            std::size_t from = 0;
            while (true) {
                std::size_t plus = body.find('+', from);
                std::string_view part = body.substr(from, plus == std::string_view::npos ? plus : plus - from);
                std::optional<int> midi = parseNoteName(part);
                // At most eight notes to a chord. The chord is built in a local vector, so a bad
                // part here leaves the track without any of its notes.
                if (!midi || chord.size() >= 8) {
                    reader.error(line, "bad note '" + word + "'" + where +
                                           ": expected a note like c5, F#4 or bb3, a chord like c4+e4+g4, x, r or -");
                    return;
                }
                note.midi = *midi;
                chord.push_back(note);
                if (plus == std::string_view::npos) break;
                from = plus + 1;
            }
        }
        t.track.notes.insert(t.track.notes.end(), chord.begin(), chord.end());
        // Moves on once for the whole chord, since its notes share one start tick.
        t.ticks += length;
        t.lastLength = length;
        t.lastWasNote = true;
        t.lastChordSize = chord.size();
    }

    // Requires every track to fill the pattern exactly. With `bars 2` each must reach 192 ticks;
    // without `bars` the longest track sets the length and a shorter one is an error, to be filled
    // up with rests.
    void closePattern(FieldReader& reader) {
        Pattern& p = song_.patterns.back();
        int length = 0;
        if (bars_) {
            length = bars_->bars * kTicksPerBar;
        } else {
            for (const auto& [name, t] : tracks_) length = std::max(length, t.ticks);
        }
        bool ok = true;
        for (const auto& [name, t] : tracks_) {
            if (t.ticks != length) {
                reader.error(t.firstLine, name,
                             "track lasts " + beats(t.ticks) + " beats but pattern '" + p.name + "' lasts " +
                                 beats(length) + (bars_ ? " (its 'bars')" : " (its longest track)"));
                ok = false;
            }
        }
        // Can only happen without `bars`, which gives at least 96 ticks: no track was written, or
        // none of their words was accepted.
        if (length == 0) {
            reader.error(blockLine_, "pattern", "pattern '" + p.name + "' is empty: give it 'bars' or notes");
            ok = false;
        }
        // Tested after the checks above so that a pattern with a bad header still gets its track
        // errors reported. Its name stays out of failedPatterns_, because a duplicate's first
        // definition may be perfectly usable.
        if (badPattern_) {
            song_.patterns.pop_back();
            return;
        }
        if (!ok) {
            // The name is copied before the pop, which destroys the pattern that p refers to.
            failedPatterns_.insert(p.name);
            song_.patterns.pop_back();
            return;
        }
        p.lengthTicks = length;
        for (auto& [name, t] : tracks_) p.tracks.push_back(std::move(t.track));
        // Stays valid for good: a failed pattern is removed only from the end, so those accepted
        // earlier never move.
        patternIndex_[p.name] = song_.patterns.size() - 1;
    }

    void orderWord(const RecipeLine& line, const std::string& word, FieldReader& reader) {
        OrderWord w;
        w.file = reader.file();
        w.line = line.number;
        std::size_t sign = word.find_first_of("+-");
        w.name = word.substr(0, sign);
        if (sign != std::string::npos) {
            // A '+' is skipped but a '-' stays part of the number: `verse+3` parses "3" and
            // `verse-5` parses "-5".
            std::optional<double> t = parseNumber(word.substr(sign + (word[sign] == '+' ? 1 : 0)));
            if (!t || *t != std::floor(*t) || std::fabs(*t) > 24) {
                reader.error(line, "bad transposition in '" + word + "': expected NAME+N or NAME-N, N up to 24");
                return;
            }
            w.transpose = static_cast<int>(*t);
        }
        if (!isName(w.name)) {
            reader.error(line, "bad pattern name '" + word + "'");
            return;
        }
        orderWords_.push_back(w);
    }

    // Runs after all the text has been read, so an order may stand above its patterns, and a
    // `transpose` written at the very end still counts in the range check.
    void finish(FieldReader& reader) {
        for (const OrderWord& w : orderWords_) {
            auto p = patternIndex_.find(w.name);
            if (p == patternIndex_.end()) {
                // A pattern dropped for an error of its own has been reported already.
                if (!failedPatterns_.count(w.name)) {
                    // Written to errors_ directly because the reader passed in names the song's
                    // file, whereas the word may come from an include.
                    errors_.push_back({w.file, w.line, "order", "unknown pattern '" + w.name + "'"});
                }
                continue;
            }
            // The check needs the full shift, say -12 for the song and +5 for the step, so -7. The
            // step itself stores only its own +5, as the song's part is kept in song_.transpose.
            int shift = song_.transpose + w.transpose;
            if (!inRange(song_.patterns[p->second], shift)) {
                errors_.push_back({w.file, w.line, "order",
                                   "pattern '" + w.name + "' transposed by " + std::to_string(shift) +
                                       " goes outside the notes c0 to c9"});
                continue;
            }
            song_.order.push_back(OrderStep{p->second, w.transpose});
        }
        if (orderWords_.empty()) {
            reader.error(0, "order", "the song has no 'order': nothing would play");
        } else if (!song_.order.empty()) {
            double seconds = static_cast<double>(song_.lengthTicks()) * song_.secondsPerTick();
            // Exactly 120 s is allowed. At 120 beats a minute that is 5760 ticks, or 60 bars.
            // Steps dropped above are not in the sum.
            if (seconds > kMaxSongSeconds) {
                errors_.push_back(
                    {orderWords_.front().file, orderWords_.front().line, "order",
                     "the song lasts " + std::to_string(static_cast<int>(seconds)) + " s, more than 120 s"});
            }
        }
    }

    // Both ends are allowed, 12 being c0 and 120 being c9: a note at 115 may go up by 5 but not by
    // 6.
    static bool inRange(const Pattern& pattern, int shift) {
        for (const Track& t : pattern.tracks) {
            for (const Note& n : t.notes) {
                // Hits keep their instrument's pitch, checked where it is given.
                if (n.transposes && (n.midi + shift < 12 || n.midi + shift > 120)) return false;
            }
        }
        return true;
    }

    struct BarsAt {
        int bars;
        int line;
    };

    const IncludeReader& include_;
    Diagnostics& errors_;
    // Patterns dropped for their own errors, so that finish does not also call them unknown.
    std::set<std::string, std::less<>> failedPatterns_;
    SongRecipe song_;
    Block block_ = Block::None;
    int blockLine_ = 0;
    std::string blockName_;
    std::map<std::string, int, std::less<>> blockSeen_;
    std::map<std::string, std::string, std::less<>> topSeen_;
    std::map<std::string, std::size_t, std::less<>> instrumentIndex_;
    std::map<std::string, std::size_t, std::less<>> patternIndex_;
    // Ordered by instrument name, so closePattern stores a pattern's tracks in that order and not
    // as they were written.
    std::map<std::string, TrackInProgress, std::less<>> tracks_;
    std::optional<BarsAt> bars_;
    bool badPattern_ = false;
    std::vector<OrderWord> orderWords_;
};

}  // namespace

// Builds a new parser for each song, so no names or settings carry over from one call to the next.
SongRecipe parseSongRecipe(std::string_view text, const std::string& fileName, const IncludeReader& include,
                           Diagnostics& errors) {
    SongParser parser(include, errors);
    return parser.parse(text, fileName);
}

}  // namespace soundbuilder
