#pragma once

// The diagram's shared utility object: the colour set that the diagram and the lists share,
// two images, the short size text, a date text, path relations and the free name for a copy.
//
// - Made once, on first use, and never replaced. The colours can be replaced through their
//   setters (nothing does so after start-up); reads and writes are guarded, so any thread may
//   use them. The operations keep no state.
// - Colours given in HSB are converted to sRGB once; "calibrated" and device colour models are
//   the same sRGB here.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/atomic.h"
#include "foundation/color.h"
#include "foundation/image.h"
#include "foundation/size_texts.h"
#include "foundation/string_helpers.h"

// The date styles of a date text (the time is never shown).
enum class DateStyle { None, Short, Medium, Long, Full };

class Utilmod {
public:
    static Utilmod& sharedUtil();

    // Colours of the sectors (see the palette in utilmod.cpp).
#define ORDWELL_UTILMOD_COLOR(getter, setter)                 \
    Color getter() const { return getter##_.value(); }        \
    void setter(const Color& color) { getter##_.setValue(color); }
    ORDWELL_UTILMOD_COLOR(cTrashColor, setCTrashColor)
    ORDWELL_UTILMOD_COLOR(cTrashColor2, setCTrashColor2)
    ORDWELL_UTILMOD_COLOR(cHiddenColor, setCHiddenColor)
    ORDWELL_UTILMOD_COLOR(cHiddenColor2, setCHiddenColor2)
    ORDWELL_UTILMOD_COLOR(cOccupiedColor, setCOccupiedColor)
    ORDWELL_UTILMOD_COLOR(cPurgeableColor, setCPurgeableColor)
    ORDWELL_UTILMOD_COLOR(cCollectedColor, setCCollectedColor)
    ORDWELL_UTILMOD_COLOR(cCollectedColor2, setCCollectedColor2)
    ORDWELL_UTILMOD_COLOR(cLineColor, setCLineColor)
    ORDWELL_UTILMOD_COLOR(cFreeColor1, setCFreeColor1)
    ORDWELL_UTILMOD_COLOR(cFreeColor2, setCFreeColor2)
    ORDWELL_UTILMOD_COLOR(cLineFreeColor, setCLineFreeColor)
    ORDWELL_UTILMOD_COLOR(rootColor, setRootColor)
    ORDWELL_UTILMOD_COLOR(rootLineColor, setRootLineColor)
#undef ORDWELL_UTILMOD_COLOR

    // The scanning pulse and the path control's separator arrow; the null image while the
    // bundle has none.
    Image mimgCiGlow() const;
    Image pathArowImg() const;

    // Decimal units of 1000 with the file-size table's words: "Zero KB", "999 bytes",
    // "1.23 KB", "45.6 MB", "123 GB"; petabytes stay in TB. The decimal point is always ".".
    static std::string stringFromFileSizeShort1(std::int64_t size) { return FileSize::stringFromFileSizeShort1(size); }
    // The modification date of the item at the path in the style, without a time; empty when
    // the path is empty or its attributes cannot be read.
    static std::string stringModifiedDateOfFilePath(const std::string& path, DateStyle style);

    // Whether the file path lies inside the folder path (see isFolderParentPath); missing
    // component lists are computed from the paths. Never fails.
    bool isFolderParent(std::string_view folderPath, const std::vector<std::string>* folderComps,
                        std::string_view filePath,
                        const std::vector<std::string>* fileComps) const;
    // Equal, or one inside the other.
    bool arePathsDirectlyRelated(std::string_view path, std::string_view toPath) const;
    // The leading components both paths share, joined back; none when either is missing or
    // they share no first component (two relative paths "a/b" and "c/d").
    static std::optional<std::string> deepestCommonAncestor(const std::optional<std::string>& path1,
                                                            const std::optional<std::string>& path2);
    // The name for a copy of `fileName` in `toFolder` that neither exists there (asked of
    // `fileManager`, the file system without one) nor is among `newCopiedFiles` (full paths
    // taken earlier in the same operation): "report 2.txt", "report 3.txt", "Folder 2".
    static std::string getNameForCopiedFile(const std::string& fileName, const std::string& toFolder,
                                            const CoreStringOps::ItemExists& fileManager = {},
                                            const std::set<std::string>* newCopiedFiles = nullptr);

private:
    Utilmod();

    Atomic<Color> cTrashColor_, cTrashColor2_, cHiddenColor_, cHiddenColor2_, cOccupiedColor_,
        cPurgeableColor_, cCollectedColor_, cCollectedColor2_, cLineColor_, cFreeColor1_,
        cFreeColor2_, cLineFreeColor_, rootColor_, rootLineColor_;
};
