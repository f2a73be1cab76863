#pragma once
// What a load asks the ad network for. The game always loads with an empty
// request (no keywords, test devices or targeting), so this carries nothing;
// it exists so that load calls keep the SDK's shape and a port can grow it.
namespace engine {

class AdRequest {
public:
    class Builder {
    public:
        AdRequest build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

}  // namespace engine
