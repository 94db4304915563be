#pragma once

#include <cstdint>

#include "localization/text_table.h"

// The labels of byte sizes.
class FileSizeLocalizable {
public:
    ORDWELL_TEXT_TABLE(FileSizeLocalizable)

    ORDWELL_TEXT(bLabel, "Byte", "B")
    ORDWELL_TEXT(KBLabel, "K Bytes", "KB")
    ORDWELL_TEXT(MBLabel, "M Bytes", "MB")
    ORDWELL_TEXT(GBLabel, "G Bytes", "GB")
    ORDWELL_TEXT(TBLabel, "T Bytes", "TB")
    ORDWELL_TEXT(PBLabel, "P Bytes", "PB")
    ORDWELL_TEXT(EBLabel, "E Bytes", "EB")
    ORDWELL_TEXT(ZBLabel, "Z Bytes", "ZB")
    ORDWELL_TEXT(YBLabel, "Y Bytes", "YB")
    ORDWELL_TEXT(zeroBytesLabel, "ZeroBytesLabel", "Zero Bytes")
    ORDWELL_TEXT(bytesWordLabel, "BytesWordLabel", "bytes")
    // The amount is passed unchanged; a translation may choose the word form that agrees with it.
    ORDWELL_FORMATTED_TEXT(bytesAmountLabelWithAmount, "BytesAmountLabel", "%d bytes",
                           (std::int64_t amount), (amount))
    ORDWELL_TEXT(zeroKBLabel, "ZeroKBLabel", "Zero KB")
};
