/*
 * Builds the hover button and sets its cursor at construction.
 */
#include "VXCommonCocoaControls/about/about_velmora_btn.h"

AboutVelmoraBtn::AboutVelmoraBtn(QWidget* parent) : HoverCustomButton(parent) { setCursor(Qt::PointingHandCursor); }
