#include "foundation/text/text_style_data.h"

#include <QString>

const std::string TextStyleData::boilerplate =
    "Lorem Ipsum is simply dummy text of the printing and typesetting industry. Lorem Ipsum has been the "
    "industry's standard dummy text ever since the 1500s";

std::string TextStyleData::boilerplateIn(TextCase textCase) {
    const QString text = QString::fromStdString(boilerplate);
    switch (textCase) {
    case TextCase::upper: return text.toUpper().toStdString();
    case TextCase::lower: return text.toLower().toStdString();
    case TextCase::title:
    case TextCase::original: break;
    }
    return boilerplate;
}

Font TextStyleData::font(VXFontsManager& manager) const {
    std::string_view family = name;
    if (family == "Azeret Mono") {
        family = "SF Mono";
    } else if (family == "Roboto") {
        family = "SF Pro Text";
    }
    return manager.font(family, isItalic(weight), false, platformWeight(weight), size);
}

Font TextStyleData::monospacedFont(VXFontsManager& manager) const {
    return manager.font(name, isItalic(weight), true, platformWeight(weight), size);
}
