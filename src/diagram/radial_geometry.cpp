#include "diagram/radial_geometry.h"

#include <algorithm>
#include <numbers>

// clang-format off
const float gRingBounds[kRingRows * kRingRows] = {
    0.5f,  1.0f,  0,     0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  1.0f,  0,     0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  0.8f,  1.0f,  0,     0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.5f,  0.7f,  0.87f, 1.0f,  0,     0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.4f,  0.6f,  0.76f, 0.89f, 1.0f,  0,     0,     0,    0, 0, 0, 0, 0, 0,
    0.4f,  0.55f, 0.68f, 0.8f,  0.91f, 1.0f,  0,     0,    0, 0, 0, 0, 0, 0,
    0.35f, 0.5f,  0.62f, 0.73f, 0.83f, 0.92f, 1.0f,  0,    0, 0, 0, 0, 0, 0,
    0.35f, 0.49f, 0.6f,  0.7f,  0.79f, 0.87f, 0.94f, 1.0f, 0, 0, 0, 0, 0, 0,
    // Rows 8 to 13 hold no bounds.
};
// clang-format on

double gAngleOriginRadians = std::numbers::pi / 2;
double gAngleOriginDegrees = 90;

float ringBound(int rings, int index) {
    if (rings < 0 || rings >= kRingRows || index < 0 || index >= kRingRows) return 0;
    return gRingBounds[rings * kRingRows + index];
}

void resetAngleOrigin() {
    gAngleOriginRadians = std::numbers::pi / 2;
    gAngleOriginDegrees = 90;
}

int AnimController::checkNewLevels(int levels, Clock::time_point now) {
    if (allowed_ == 0 || allowed_ >= levels) return levels;
    if (now - tick_ >= std::chrono::seconds(1)) {
        allowed_ = std::min(allowed_ + 1, kRingRows - 1);
        tick_ = now;
    }
    return allowed_;
}
