/*
 * Decodes the bytes first, then swaps characters one for one, so the text keeps its length.
 */
#include "lists/rows/displayed_name.h"

QString displayedName(std::string_view name) {
    QString text = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // The pictures follow the codes' order: 0x0a becomes 0x240a.
        if (u < 0x20) c = QChar(char16_t(0x2400 + u));
        else if (u == 0x7f) c = QChar(char16_t(0x2421));
        else if (u == 0x2028 || u == 0x2029 || u == 0x85) c = QChar(char16_t(0x2424));
    }
    return text;
}
