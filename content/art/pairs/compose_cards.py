#!/usr/bin/env python3
"""Writes the face-up card pictures of the pairs game (cards/*.svg) from the
game's own art: each vehicle with its wheels from cars/carK, and soap bubbles
holding a little picture from fx/, shell/ and ui/. The card SVGs are plain
sources like any other art; run this again when a car's art changes:

    python3 content/art/pairs/compose_cards.py
"""
import json
import re
from pathlib import Path

ART = Path(__file__).resolve().parent.parent
OUT = ART / "pairs" / "cards"

# Vehicles on the cards: their folder and a word for the file name.
VEHICLES = {1: "sports_car", 3: "van", 5: "taxi", 6: "police_car",
            7: "fire_truck", 15: "boat", 16: "dump_truck", 18: "monster_truck", 20: "plane",
            21: "helicopter"}
# Bubbles: the picture inside and the soft colour that fills the bubble.
BUBBLES = {"heart": ("shell/heart.svg", "#ffd6e0"), "star": ("fx/star_particle.svg", "#fff3b0"),
           "coin": ("ui/coin.svg", "#ffe8a3"), "note": ("shell/music_note.svg", "#e4d4ff"),
           "leaf": ("fx/leaf.svg", "#ffe0c2"), "drop": ("fx/water_drop.svg", "#cdeeff"),
           "sponge": ("ui/icons/sponge.svg", "#fff6c9"), "car": (None, "#ffd1d1"),
           "wheel": ("shell/truck_wheel.svg", "#e2e6ee"), "sparkle": ("fx/spark.svg", "#d7f7ff")}

_counter = 0


def inline(path, x, y, w, h):
    """The drawing of an SVG file placed into the box, its ids made unique."""
    global _counter
    _counter += 1
    prefix = f"c{_counter}_"
    text = Path(path).read_text()
    head = re.search(r"<svg\b[^>]*>", text)
    view = re.search(r'viewBox="([^"]+)"', head.group(0)).group(1)
    body = text[head.end():text.rindex("</svg>")]
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    body = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)
    body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', body)
    return (f'<svg x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" viewBox="{view}" '
            f'preserveAspectRatio="xMidYMid meet">{body}</svg>')


def vehicle(k):
    """Car k with its wheels (and a plane's propeller or a helicopter's rotor), in body pixels."""
    folder = ART / "cars" / f"car{k}"
    layout = json.loads((folder / "layout.json").read_text())
    w, h = layout["size"]
    parts = [inline(folder / "body.svg", 0, 0, w, h)]
    for cx, cy, r in layout.get("wheels", []):
        parts.append(inline(folder / "wheel.svg", cx - r, cy - r, 2 * r, 2 * r))
    if "propeller" in layout:
        px, py, pr = layout["propeller"]
        parts.append(inline(folder / "propeller.svg", px - 13, py - pr, 26, 2 * pr))
    if "rotor" in layout:
        rx, ry, rr = layout["rotor"]
        parts.append(inline(folder / "rotor.svg", rx - rr, ry - 11, 2 * rr, 22))
    return w, h, "".join(parts)


def svg(w, h, content, note):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n  <!-- {note}; made by compose_cards.py -->\n  {content}\n</svg>\n')


def write_vehicle(k, word):
    w, h, drawing = vehicle(k)
    # 320x200: the vehicle fills the width of a landscape card.
    box_w, box_h = 300, 184
    s = min(box_w / w, box_h / h)
    x, y = (320 - w * s) / 2, (200 - h * s) / 2
    content = f'<g transform="translate({x:.1f} {y:.1f}) scale({s:.4f})">{drawing}</g>'
    (OUT / f"vehicle_{word}.svg").write_text(svg(320, 200, content, f"card: car {k}, the {word.replace('_', ' ')}"))


def write_bubble(word, source, fill):
    parts = [f'<circle cx="120" cy="120" r="104" fill="{fill}"/>']
    if source is None:
        w, h, drawing = vehicle(0)
        s = 176 / w
        parts.append(f'<g transform="translate({120 - w * s / 2:.1f} {120 - h * s / 2:.1f}) '
                     f'scale({s:.4f})">{drawing}</g>')
    else:
        parts.append(inline(ART / source, 50, 50, 140, 140))
    parts.append(inline(ART / "fx" / "bubble.svg", 6, 6, 228, 228))
    (OUT / f"bubble_{word}.svg").write_text(svg(240, 240, "".join(parts), f"card: a bubble with a {word.replace('_', ' ')}"))


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for k, word in VEHICLES.items():
        write_vehicle(k, word)
    for word, (source, fill) in BUBBLES.items():
        write_bubble(word, source, fill)


if __name__ == "__main__":
    main()
