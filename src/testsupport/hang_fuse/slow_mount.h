#pragma once

// A slow disk as a test uses it (slow_fuse_main.cpp): a folder of its own shown through FUSE with
// file bytes read and written at a rate, mounted on construction, unmounted and ended on
// destruction. Needs what hangfuse::Mount needs; mounted() tells whether it worked.

#include <string>

#include "testsupport/hang_fuse/hang_fuse.h"

namespace hangfuse {

class SlowMount {
public:
    explicit SlowMount(double bytesPerSecond);
    ~SlowMount();
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool mounted() const { return mounted_; }
    // Where the slow disk is seen; what is written there lands in backing().
    const std::string& path() const { return mountPoint_; }
    const std::string& backing() const { return backing_; }

private:
    std::string folder_;
    std::string mountPoint_;
    std::string backing_;
    FuseProgram program_;
    bool mounted_ = false;
};

}  // namespace hangfuse
