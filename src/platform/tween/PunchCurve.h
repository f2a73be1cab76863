#pragma once
// The shape of a punch: a push towards the punch that swings back and forth
// and dies away, as a fraction of the punch (1 = the full punch). It is
// exactly 0 at the start and at the end, so a punched value comes back to
// where it was.
namespace engine {

class PunchCurve {
public:
    // `vibrato`: how many times it swings out and back over the punch (0
    // gives one push out and back, no swing); `elasticity` 0..1: how far the
    // swings go past the start to the other side (0 never, 1 as far as
    // towards the punch). Values outside are clamped.
    PunchCurve(int vibrato, float elasticity);

    int vibrato() const { return vibrato_; }
    float elasticity() const { return elasticity_; }

    // The offset at time fraction `t` (0..1); 0 outside.
    float at(float t) const;

private:
    int vibrato_;
    float elasticity_;
};

}  // namespace engine
