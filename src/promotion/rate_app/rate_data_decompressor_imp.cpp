/*
 * Unpacks packed bytes into a string, passing kMaxScriptSize to the unpacker and answering a
 * failed unpacking with no value.
 */
#include "promotion/rate_app/rate_data_decompressor_imp.h"

#include "foundation/resource_packer.h"

std::optional<std::string> RateDataDecompressorImp::decompress(std::string_view bytes) const {
    const auto unpacked = DataDecompressor::decompressData(DataDecompressor::Bytes(bytes.begin(), bytes.end()), kMaxScriptSize);
    if (!unpacked) return std::nullopt;
    return std::string(unpacked->begin(), unpacked->end());
}
