#pragma once

// What a row of an outline list looks like, as plain values: the painters of the cells and the
// row draw exactly this, and tests read it without a window.
//
// - A file row that is small or hidden looks like a grouped row: smaller icon and texts, a
//   fainter icon, indented further.
// - A row that may be collected shows a check box, one that may not an info button whose image
//   says why; the boxes are disabled only while the shown location itself is being scanned.
// - A folder the walk could not read shows the unreadable pseudo-item's description in place of
//   its size, in the grouped rows' faint colour; its name keeps its width first. The row of a
//   folder the walk left out (its unscanned pseudo-item) says "Not scanned" likewise.
// - Selected texts take colour 748, but the size of an ordinary row keeps its size colour.
// - Texts are plain: names are escaped before they meet the styled-text bridge, and control
//   characters show as their pictures, so a name is always one line.

#include <QRectF>
#include <QString>

#include <string>
#include <string_view>

#include "design_tokens/figma_color.h"
#include "lists/rows/displayed_name.h"
#include "lists/rows/outline_list_item.h"
#include "scan/locations/scanning_info_observer.h"
#include "widgets/figma_text_style.h"

enum class OutlineCellAccessory { none, checkbox, infoButton };

struct OutlineFileCellLook {
    double iconSize = 20;
    double checkboxLeading = 14;
    double iconLeading = 37;
    double iconAlpha = 1.0;
    FigmaTextStyle textStyle = FigmaTextStyle::callout;
    FigmaColor nameColor = FigmaColor::varCentalsidebarTitle;
    FigmaColor sizeColor = FigmaColor::varCentalsidebarRowcolor4;
    QString name;
    QString size;
    // The name keeps its width before the size text does (the size slot holds a long mark).
    bool nameFirst = false;
    OutlineCellAccessory accessory = OutlineCellAccessory::none;
    // The info button's image, for every state ("btn_info" stands for its set of states).
    std::string infoImage;
    bool checked = false;
    bool checkboxEnabled = true;
};

struct OutlineGroupCellLook {
    FigmaTextStyle textStyle = FigmaTextStyle::footnote2;
    FigmaColor color = FigmaColor::varBreadcrumbsTxt;
    QString name;
    QString size;
    std::string bulletImage = "files_group_bullet";
    std::string expandImage;  // "expanded_group" or "collapsed_group"
};

struct OutlineRowSelectionLook {
    FigmaColor fill;
    FigmaColor stroke;
};

// The row view's modes; the lists configure every row as `common`.
enum class OutlineRowMode { common, disabled, focused };

// The info button's image for a reason a row cannot be collected.
std::string infoImageFor(SelectionLockReason::Kind kind);

// `emphasized`: the row's table is the key view (only the selection's colours change with it).
OutlineFileCellLook cellLook(const OutlineListFileItem& row, bool selected, bool emphasized,
                             ScanningStateObserverState scanningState);
OutlineGroupCellLook cellLook(const OutlineListGroupItem& row, bool selected);

OutlineRowSelectionLook rowSelectionLook(OutlineRowMode mode, bool emphasized);
double rowAlpha(OutlineRowMode mode);
// 26 for a group row and a small or hidden file row, 32 for the others.
int outlineRowHeight(const OutlineListItem& row);

// The name field's tool tip: forced rich text around the escaped name, so a "<" or "&" in a
// name shows as itself.
QString nameToolTip(std::string_view name);

