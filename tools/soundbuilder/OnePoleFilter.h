#pragma once
// A gentle 6 dB/octave low-pass or high-pass, cheap enough to run per voice
// with a cutoff that moves every sample.
namespace soundbuilder {

class OnePoleFilter {
public:
    // Low-pass output for input x with the cutoff in Hz (kept below Nyquist).
    float lowPass(float x, double cutoffHz, double sampleRate);
    // High-pass output: what the low-pass at the same cutoff takes away.
    float highPass(float x, double cutoffHz, double sampleRate);

private:
    double state_ = 0.0;
};

}  // namespace soundbuilder
