#pragma once
// A component that knows what its template must hold to work: references it
// uses, values its motion divides by or relies on. vestro-check calls it on
// every component of every template it builds (without running them) and
// prints each problem with the file and the object; the component itself
// uses the same answers at run time to warn and stand down instead of
// misbehaving.
#include <string>
#include <vector>

namespace Vestro::Game {

class AuthoredCheck {
public:
    virtual ~AuthoredCheck() = default;
    // One line per problem, each starting with the field it is about:
    // "EnemyWalk.renderer: empty; ...". Errors break the object; warnings are
    // allowed but probably not meant. Nothing when the values are usable.
    struct Problems {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };
    virtual void checkAuthored(Problems& problems) const = 0;
};

}  // namespace Vestro::Game
