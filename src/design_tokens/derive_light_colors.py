#!/usr/bin/env python3
"""Writes the light look's column of figma_color.tsv from the dark one.

The design gives each token one colour, made for the dark look. The light colour follows from the
token's role, read off its name: the last role word decides (in "var_icon_dropdown_icon_info_bg"
it is "bg"). Backgrounds, strokes, icons and texts turn their lightness over, each on its own curve,
so a navy panel with pale text becomes a pale panel with navy text and states keep their order
(hover stays between default and click). Hue, alpha and most of the saturation stay. Accents
(category colours, lights, spotlights) stay as they are, coloured texts a little darker; shadows
keep their colour at half their strength; the dodger_blue_* and laser_lemon_* scales are mirrored
(50 takes 950's colour, 100 takes 900's, ...).

Run it after changing a dark colour; OVERRIDES holds the light colours picked by hand.

    python3 src/design_tokens/derive_light_colors.py src/design_tokens/figma_color.tsv
    python3 src/design_tokens/derive_light_colors.py src/design_tokens/common_controls/figma_palettes.tsv
"""

import colorsys
import re
import sys

TEXT_WORDS = {"txt", "text", "title", "titlle", "subtitle", "body", "placeholder", "caption", "caption2",
              "callout", "link", "number", "label", "home", "default_text"}
STROKE_WORDS = {"stroke", "separate", "separator", "border", "line", "line1", "line2", "line3"}
ICON_WORDS = {"icon", "icons", "arrow", "logo", "gotofolder", "circle", "refresh", "pausa", "play"}
BACKGROUND_WORDS = {"bg", "background", "fill", "substrate", "row", "footer", "header", "popups"}
SHADOW_WORDS = {"shadow", "shadows"}
ACCENT_WORDS = {"rowcolor", "lights", "spotlight", "red", "orange", "yellow", "green"}
# Light colours picked by hand, by name (a legacy token takes its twin's).
OVERRIDES = {}
# Texts and marks drawn on an accent fill.
ON_ACCENT = ("txt_main", "checkmark")
SCALE = re.compile(r"^(legacy_)?(dodger_blue|laser_lemon)_(\d+)$")

# Lightness of the dark look -> lightness of the light look, as points to interpolate between.
CURVES = {
    "background": [(0.0, 0.985), (0.17, 0.935), (0.35, 0.80), (0.6, 0.56), (0.8, 0.40), (1.0, 0.22)],
    "stroke": [(0.0, 0.93), (0.2, 0.84), (0.35, 0.74), (0.6, 0.56), (1.0, 0.22)],
    "icon": [(0.0, 0.90), (0.35, 0.62), (0.6, 0.40), (0.8, 0.30), (1.0, 0.16)],
    "text": [(0.0, 0.95), (0.35, 0.55), (0.5, 0.42), (0.6, 0.35), (0.8, 0.23), (1.0, 0.11)],
}


def interpolate(points, x):
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x <= x1:
            return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
    return points[-1][1]


def role_of(name):
    words = [w for w in name.split("_") if w]
    if words and words[0] == "legacy":
        words = words[1:]
    for word in reversed(words):
        stem = word.rstrip("0123456789") or word
        if word in SHADOW_WORDS or stem in SHADOW_WORDS:
            return "shadow"
        if stem in ACCENT_WORDS or word in ACCENT_WORDS:
            return "accent-text" if set(words) & TEXT_WORDS else "accent"
        if word in TEXT_WORDS or stem in TEXT_WORDS:
            return "text"
        if word in STROKE_WORDS or stem in STROKE_WORDS:
            return "stroke"
        if word in ICON_WORDS or stem in ICON_WORDS:
            return "icon"
        if word in BACKGROUND_WORDS or stem in BACKGROUND_WORDS:
            return "background"
    return "background"


def parse(text):
    return [int(text[i:i + 2], 16) / 255.0 for i in range(0, 8, 2)]


def format_rgba(r, g, b, a):
    return "".join("%02X" % max(0, min(255, round(c * 255))) for c in (r, g, b, a))


def light_of(name, dark, by_name):
    bare = name[len("legacy_"):] if name.startswith("legacy_") else name
    if bare in OVERRIDES:
        return OVERRIDES[bare]
    scale = SCALE.match(name)
    if scale:
        mirrored = {50: 950, 950: 50}.get(int(scale.group(3)), 1000 - int(scale.group(3)))
        return by_name["%s%s_%d" % (scale.group(1) or "", scale.group(2), mirrored)]
    r, g, b, a = parse(dark)
    if a == 0:
        return dark
    role = role_of(name)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if role == "accent":
        return dark
    # A saturated fill (an accent button, a ticked box) reads on both looks; so does its text.
    if role == "background" and ("buttons_main" in name or "checkbox" in name) and s >= 0.55 and 0.3 <= l <= 0.65 and a >= 0.9:
        return dark
    if any(word in name for word in ON_ACCENT):
        return dark
    if role == "accent-text":
        return format_rgba(*colorsys.hls_to_rgb(h, l * 0.8, s), a)
    if role == "shadow":
        return format_rgba(r, g, b, a * 0.5)
    if s < 0.02:
        # White and black overlays take the navy of the design's texts.
        h, s = 0.58, 0.45
    new_l = interpolate(CURVES[role], l)
    # Pale surfaces carry less of the colour than the deep navy did.
    if new_l > 0.8:
        s *= 0.75
    return format_rgba(*colorsys.hls_to_rgb(h, new_l, s), a)


def derive_rows(lines, light_fields):
    """Keeps comments and blank lines; gives each row its fields up to the light ones, then those."""
    out = []
    for line in lines:
        if not line or line.startswith("#"):
            out.append(line)
            continue
        out.append("\t".join(light_fields(line.split("\t"))))
    return out


def derive_tokens(lines):
    """figma_color.tsv: raw value, name, fallback (dark) -> the light colour as the fourth field."""
    rows = [line.split("\t") for line in lines if line and not line.startswith("#")]
    by_name = {row[1]: row[2] for row in rows}
    return derive_rows(lines, lambda fields: fields[:3] + [light_of(fields[1], fields[2], by_name)])


def derive_palettes(lines):
    """figma_palettes.tsv: index, name, five palettes' fallbacks (dark) -> their five light colours."""
    return derive_rows(lines, lambda fields: fields[:7] + [light_of(fields[1], d, {}) for d in fields[2:7]])


def main(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = derive_palettes(lines) if path.endswith("figma_palettes.tsv") else derive_tokens(lines)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
