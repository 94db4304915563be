/*
 * Reads the wall clock in fractional seconds, the build number from the main bundle, and a test
 * version guarded by a mutex, so version() returns a whole copy while another thread calls
 * setVersion().
 */
#include "web/VelmoraRate/rate_sources.h"

#include <chrono>

#include "platform/bundle.h"

double RealTimeSource::timeIntervalSince1970() const {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string VersionSourceImp::version() const {
    return platform::Bundle::main().stringForInfoKey("CFBundleVersion").value_or("Unknown");
}

std::string TestPurposesVersionSourceImp::version() const {
    std::lock_guard guard(mutex_);
    return version_;
}

void TestPurposesVersionSourceImp::setVersion(std::string version) {
    std::lock_guard guard(mutex_);
    version_ = std::move(version);
}
