/*
 * Turns the catalogue text into records in steps: fetch the text, parse it, read the three lists,
 * then check the rules that span records. Reader carries the run, and its JSON reader and its own
 * checks report into one error list, which decides whether the caller gets the catalogue or the
 * errors. CatalogueContext answers what the field readers ask for on the way, such as content
 * paths and templates. readList() also tells which worlds read well, and checkContentRules() needs
 * that, so it runs last.
 */
#include "data/CatalogueLoader.h"

#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "data/ProgressKeys.h"
#include "platform/assets/FieldContext.h"
#include "platform/assets/Fields.h"
#include "platform/assets/JsonReader.h"
#include "platform/assets/TemplateLibrary.h"
#include "platform/core/Scene.h"

namespace Vestro::Game::Data {

namespace {

using nlohmann::json;

// What the record readers may reach while reading the catalogue: content
// paths and templates, but no objects (the catalogue is not a template).
class CatalogueContext final : public engine::FieldContext {
public:
    explicit CatalogueContext(engine::TemplateLibrary& lib) : lib_(lib) {}

    engine::GameObject* objectAt(std::string_view, std::string& error) override {
        error = "the catalogue has no objects to refer to";
        return nullptr;
    }
    std::string contentPath(std::string_view path, std::string& error) override {
        // A refused path comes back as an empty string, with the reason in `error`.
        auto norm = lib_.content().normalise(path, error);
        return norm ? *norm : std::string{};
    }
    std::shared_ptr<const engine::Template> loadTemplate(std::string_view path, std::string& error) override {
        return lib_.load(path, error);
    }
    // A stage's level is built when the stage is played: loading all of them
    // here would make the game's start wait for every stage of every world.
    engine::TemplateLibrary* templatesOnFirstUse() override { return &lib_; }
    engine::Scene& scene() override {
        // Made at the first request and kept, so a catalogue whose fields never ask for a scene
        // builds none, and the reference stays good as long as this context lives.
        if (!scratch_) scratch_ = std::make_unique<engine::Scene>();
        return *scratch_;
    }

private:
    engine::TemplateLibrary& lib_;
    std::unique_ptr<engine::Scene> scratch_;
};

bool isIdentifier(std::string_view s) {
    // The casts matter: the ctype functions are undefined for a negative char, which a non-ASCII
    // byte can be.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

bool isIndex(std::string_view s) {
    // A size of at least 3 demands a digit between the brackets: "[0]" passes, "[]" does not.
    return s.size() >= 3 && s.front() == '[' && s.back() == ']' &&
           s.substr(1, s.size() - 2).find_first_not_of("0123456789") == std::string_view::npos;
}

std::string joinPath(const std::string& a, const std::string& b) {
    // An empty side adds no dot, so a problem without a field path leaves the record's own path
    // unchanged.
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + (b.front() == '[' ? "" : ".") + b;
}

// The engine's readers report nesting as "listStage: [2]: cashUnlockPrice:
// problem"; designers read paths, so this gives "listStage[2].cashUnlockPrice"
// and "problem". Problems always contain a blank, which ends the path.
std::pair<std::string, std::string> splitFieldPath(const std::string& error) {
    std::string path;
    std::size_t at = 0;
    // Each accepted segment moves `at` past its ": ". For "listStage: [2]: cashUnlockPrice:
    // problem" the path grows to "listStage", "listStage[2]" and "listStage[2].cashUnlockPrice";
    // no separator is left then, and the text from `at` on is the problem.
    for (auto sep = error.find(": "); sep != std::string::npos; sep = error.find(": ", at)) {
        std::string_view segment(error.data() + at, sep - at);
        if (!isIndex(segment) && !isIdentifier(segment)) break;
        path = joinPath(path, std::string(segment));
        at = sep + 2;
    }
    return {path, error.substr(at)};
}

// Holds the state of one load. The JSON reader keeps a pointer to errors_, so a Reader must stay
// where it was built and not be copied or moved.
class Reader {
public:
    Reader(std::string file, engine::TemplateLibrary& lib) : json_(std::move(file), &errors_), ctx_(lib) {}

    engine::JsonReader& jsonReader() { return json_; }
    void error(const std::string& path, const std::string& problem) { json_.fail(path, problem); }

    // Reads every element of the list under `key`; broken elements are reported
    // and kept default-filled so that indices stay those of the file.
    template <class R>
    std::vector<bool> readList(const engine::JsonValue& root, const char* key, std::vector<R>& out) {
        std::vector<bool> ok;
        engine::JsonValue list = root[key];
        // A missing list or one of the wrong type leaves both `out` and the result empty, so the
        // two have equal length on this path too.
        if (!list.exists() || !list.expectList()) return ok;
        for (const engine::JsonValue& item : list.elements()) {
            // A copy of its own, because refuseRunTimeFields() erases keys from it and the parsed
            // document should keep them.
            json element = item.json();
            // The null pointer only selects the overload by type: WorldInfo gets the real check,
            // other records the template that accepts everything.
            bool good = refuseRunTimeFields(element, item.path(), static_cast<R*>(nullptr));
            R record{};
            std::string problem;
            auto read = [&] { return engine::FieldTraits<R>::read(element, record, ctx_, problem); };
            if (!engine::catchJsonErrors(read, problem)) {
                // The reader's path starts inside the element, so the element's own path goes in
                // front: "worldsInfo[0]" and "listStage[2]" give "worldsInfo[0].listStage[2]".
                auto [path, what] = splitFieldPath(problem);
                error(joinPath(item.path(), path), what);
                good = false;
            }
            out.push_back(std::move(record));
            ok.push_back(good);
        }
        return ok;
    }

    std::vector<std::string> takeErrors() { return std::move(errors_); }
    bool hasErrors() const { return !errors_.empty(); }

private:
    template <class R>
    bool refuseRunTimeFields(json&, const std::string&, R*) {
        return true;
    }

    bool refuseRunTimeFields(json& world, const std::string& at, WorldInfo*) {
        // A world that is not an object is let through here; reading the record reports it.
        if (!world.is_object()) return true;
        bool good = refuse(world, at, WorldInfo::kRunTimeFields);
        // refuse() stands left of && here and below, so that it still runs, and reports, when
        // `good` is already false.
        if (auto b = world.find("bonus"); b != world.end() && b->is_object())
            good = refuse(*b, at + ".bonus", WorldBonus::kRunTimeFields) && good;
        if (auto s = world.find("listStage"); s != world.end() && s->is_array())
            for (std::size_t i = 0; i < s->size(); ++i)
                if ((*s)[i].is_object())
                    good = refuse((*s)[i], at + ".listStage[" + std::to_string(i) + "]", StageInfo::kRunTimeFields) &&
                           good;
        return good;
    }

    // Reported and dropped, so the rest of the record is still checked.
    template <std::size_t N>
    bool refuse(json& object, const std::string& at, const std::string_view (&fields)[N]) {
        bool good = true;
        for (auto field : fields) {
            std::string name(field);
            if (!object.contains(name)) continue;
            error(at + "." + name, "filled in at run time; remove it from the catalogue");
            object.erase(name);
            good = false;
        }
        return good;
    }

    // Declared before json_, which receives its address: members are built in this order and
    // destroyed in reverse, so the list outlives its user.
    std::vector<std::string> errors_;
    engine::JsonReader json_;
    CatalogueContext ctx_;
};

// Checks what no single record can show: that there are worlds and stages, and that no two stages
// save under one key. `root` must be an object, and `worldOk` must have one entry for each world
// in `data`.
void checkContentRules(Reader& reader, const json& root, const CreateWoldData& data, const std::vector<bool>& worldOk) {
    // A world list of the wrong type is reported already.
    auto worlds = root.find("worldsInfo");
    if (worlds == root.end() || (worlds->is_array() && worlds->empty()))
        reader.error("worldsInfo", "needs at least one world");
    // Which stage first formed each key, to name both ends of a collision.
    std::map<std::string, std::pair<std::size_t, std::size_t>> owners;
    for (std::size_t w = 0; w < data.worldsInfo.size(); ++w) {
        // A world with errors may be only partly filled, and its empty stage list would raise a
        // second, misleading error. Its stages claim no keys either, so their collisions show once
        // the world reads well.
        if (!worldOk[w]) continue;
        const auto& stages = data.worldsInfo[w].listStage;
        std::string at = "worldsInfo[" + std::to_string(w) + "]";
        if (stages.empty()) reader.error(at + ".listStage", "needs at least one stage");
        for (std::size_t s = 0; s < stages.size(); ++s) {
            // Comparing the unlock keys is enough, since the star keys differ from them only in
            // the prefix. World 1 stage 10 and world 11 stage 0 both give "StageUnlock110".
            std::string key = ProgressKeys::stageUnlockKey(static_cast<int>(w), static_cast<int>(s));
            // emplace() keeps the entry that is already there, so every later stage with the same
            // key is reported against the first one that formed it.
            auto [it, fresh] = owners.emplace(key, std::pair{w, s});
            if (fresh) continue;
            reader.error(at + ".listStage[" + std::to_string(s) + "]",
                         "saves under the same keys as worldsInfo[" + std::to_string(it->second.first) +
                             "].listStage[" + std::to_string(it->second.second) + "] (" + key + ", " +
                             ProgressKeys::stageStarKey(static_cast<int>(w), static_cast<int>(s)) +
                             "); keep to at most 10 worlds or at most 10 stages in every world");
        }
    }
}

}  // namespace

CatalogueLoadResult CatalogueLoader::load(std::string_view path) {
    CatalogueLoadResult result;
    std::string problem;
    auto norm = templates_.content().normalise(path, problem);
    std::optional<std::string> text;
    if (norm) text = templates_.content().readText(*norm, problem);
    if (!text) {
        result.errors.push_back(problem);
        return result;
    }

    Reader reader(*norm, templates_);
    auto document = reader.jsonReader().parse(*text);
    if (document && !document->is_object())
        reader.error(
            "", "expected an object with worldsInfo, spinGifts and itemShops, got " + engine::jsonTypeName(*document));
    // The steps below dereference the document and search it by key, so a failed parse or a top
    // level that is not an object ends the load here.
    if (reader.hasErrors()) {
        result.errors = reader.takeErrors();
        return result;
    }
    engine::JsonValue root = reader.jsonReader().root(*document);
    root.onlyKeys({"worldsInfo", "spinGifts", "itemShops"});

    auto data = std::make_shared<CreateWoldData>();
    // Only the worlds' flags are kept; the rules that span records do not look at gifts or shop
    // items.
    auto worldOk = reader.readList(root, "worldsInfo", data->worldsInfo);
    reader.readList(root, "spinGifts", data->spinGifts);
    reader.readList(root, "itemShops", data->itemShops);
    checkContentRules(reader, *document, *data, worldOk);

    // One error anywhere withholds the whole catalogue, so a caller never gets a partly read one,
    // and ok() is true exactly when `errors` is empty.
    if (reader.hasErrors()) {
        result.errors = reader.takeErrors();
        return result;
    }
    result.catalogue = std::move(data);
    return result;
}

}  // namespace Vestro::Game::Data
