#pragma once

// The rate pages' decision scripts are stored in the application's packed resource form.

#include "web/VelmoraRate/rate_loaders.h"

class RateDataDecompressorImp : public RateDataDecompressor {
public:
    std::optional<std::string> decompress(std::string_view bytes) const override;
};
