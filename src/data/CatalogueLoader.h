#pragma once
// Reads the content catalogue (content/catalogue.json) into one shared
// CreateWoldData, checking every field.
//
// The file is a JSON object {"worldsInfo": [...], "spinGifts": [...],
// "itemShops": [...]}, each record an object of its authored fields (see each
// record's describeRecord). A field left out keeps the record's default.
// Refused, each as an error "file: field.path: problem":
//   - unknown fields, values of the wrong type, numbers outside int;
//   - fields the world map fills at run time (allStar, nameKey, starBonus,
//     isGetBonus, isUnlock and starFinish of stages, nameKeyUnlock,
//     nameKeyStar): whatever the file said would be overwritten;
//   - sprite paths and template paths that leave the content folder or name a
//     missing file;
//   - no world, a world with no stage, two stages whose saved keys coincide.
// Template refs (prefabLevelMap, goItem) have their paths checked here and
// are loaded at first use (a stage when it is played): a template that is
// broken reads as none then, with its errors in the ref's loadError() (the
// content checker finds them before shipping). null leaves the ref empty,
// which the catalogue allows.
//
// Every broken record is reported, not only the first; within one record
// the first problem is. Main thread; the library caches what it loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/CreateWoldData.h"

namespace engine {
class TemplateLibrary;
}

namespace Vestro::Game::Data {

struct CatalogueLoadResult {
    std::shared_ptr<CreateWoldData> catalogue;  // null when there are errors
    std::vector<std::string> errors;
    bool ok() const { return catalogue != nullptr; }
};

class CatalogueLoader {
public:
    static constexpr std::string_view kDefaultPath = "catalogue.json";

    // The library's content folder is where the catalogue and everything it
    // refers to is read from. The library must outlive the loader.
    explicit CatalogueLoader(engine::TemplateLibrary& templates) : templates_(templates) {}

    // The catalogue at a content path, or every problem found. Writes nothing
    // to the log; the caller decides how to report.
    CatalogueLoadResult load(std::string_view path = kDefaultPath);

private:
    engine::TemplateLibrary& templates_;
};

}  // namespace Vestro::Game::Data
