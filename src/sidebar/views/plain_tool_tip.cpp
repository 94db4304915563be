/*
 * Turns UTF-8 text into escaped tooltip markup; empty text gives a null QString.
 */
#include "sidebar/views/plain_tool_tip.h"

#include <QTextDocument>

QString plainToolTip(std::string_view text) {
    if (text.empty()) return {};
    return Qt::convertFromPlainText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                                    Qt::WhiteSpaceNormal);
}
