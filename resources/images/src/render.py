#!/usr/bin/env python3
"""Renders the binding sheet's pictures from our drawings in this folder.

    python3 resources/images/src/render.py

controller.svg (one controller) and tavrin_logo.svg (the maker mark) are the
sources; this script composes from them, as SVG, every picture the sheet
names and renders each with rsvg-convert (Debian: librsvg2-bin) into
resources/images/:

- ombrel_layout.png and ombrel_layout_logo.png: both controllers with a leader
  line from each input to the place where the stylesheet puts its labels (the
  second also carries the maker mark, for pages without a header);
- tavrin_logo.png: the header's maker mark;
- HAND_INPUT[_DIRECTION].png: one small picture per condition.

It also rewrites the label places in resources/css/gamecfg.css (between the
"label places" markers), so that the stylesheet and the leader lines always
agree. The output is committed; run this again after changing a drawing or a
place.
"""

import copy
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
IMAGES = os.path.dirname(HERE)
STYLESHEET = os.path.join(os.path.dirname(IMAGES), "css", "gamecfg.css")
SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)

HANDS = ("left", "right")
JOYSTICK_DIRECTIONS = {
    "up": (0, -1), "up_right": (1, -1), "right": (1, 0), "down_right": (1, 1),
    "down": (0, 1), "down_left": (-1, 1), "left": (-1, 0), "up_left": (-1, -1),
}
BUTTONS = ("button_start", "button_1", "button_2", "button_3", "button_4",
           "button_bumper", "button_joystick", "button_trigger")
POINT_DIRECTIONS = ("left", "right", "up", "down")
TILT_DIRECTIONS = ("left", "right", "up", "down", "cw", "ccw")
VELOCITY_DIRECTIONS = ("left", "right", "up", "down", "forward", "backward", "any")
SCREEN_DIRECTIONS = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}

HIGHLIGHT = "#ff8c1a"
INK = "#2b3038"
LEADER = "#8a94a2"

# ---------------------------------------------------------------- the drawing


class Controller:
    """The master drawing: its shared definitions, the mirrored body and the
    face, and the anchor point of every input."""

    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.defs = root.find(f"{{{SVG_NS}}}defs")
        self.style = root.find(f"{{{SVG_NS}}}style")
        groups = {el.get("id"): el for el in root.iter() if el.get("id")}
        self.body = groups["body"]
        self.face = groups["face"]
        self.body_inputs = {el.get("id") for el in self.body.iter() if el.get("data-anchor")}
        self.anchors = {}
        for el in root.iter():
            if el.get("data-anchor"):
                x, y = (float(v) for v in el.get("data-anchor").split(","))
                self.anchors[el.get("id")] = (x, y)
        self.joystick_radius = float(groups["joystick"].get("data-radius"))

    def header(self):
        return _xml(self.defs) + _xml(self.style)

    def anchor(self, part, hand):
        """An input's anchor in the drawing's own units, for that hand."""
        x, y = self.anchors[part]
        if hand == "right" and part in self.body_inputs:
            x = 200 - x
        return x, y

    def drawing(self, hand, lit=()):
        """The controller for a hand, the parts named in lit highlighted."""
        parts = []
        for group, mirrored in ((self.body, hand == "right"), (self.face, False)):
            group = copy.deepcopy(group)
            for el in group.iter():
                if el.get("id") in lit:
                    el.set("class", (el.get("class", "") + " lit").strip())
                for key in ("id", "data-anchor", "data-radius"):
                    el.attrib.pop(key, None)
            text = _xml(group)
            if mirrored:
                text = f'<g transform="matrix(-1 0 0 1 200 0)">{text}</g>'
            parts.append(text)
        return "".join(parts)


def _xml(element):
    return ET.tostring(element, encoding="unicode")


def logo_drawing(path):
    root = ET.parse(path).getroot()
    groups = {el.get("id"): el for el in root.iter() if el.get("id")}
    return _xml(root.find(f"{{{SVG_NS}}}defs")) + _xml(groups["logo"])


def document(width, height, content):
    return (f'<svg xmlns="{SVG_NS}" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">{content}</svg>')


def render(svg_text, width, height, target):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as source:
        source.write(svg_text)
    try:
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", target, source.name],
                       check=True)
    finally:
        os.unlink(source.name)


def arrow_path(length, width, head):
    """An arrow pointing up from the origin, length long."""
    return (f"M0,{-length} L{head},{-length + head} L{width / 2},{-length + head} L{width / 2},0 "
            f"L{-width / 2},0 L{-width / 2},{-length + head} L{-head},{-length + head} Z")


def angle_of(dx, dy):
    """Rotation in degrees that turns an up arrow towards (dx, dy)."""
    return math.degrees(math.atan2(dx, -dy))


# ---------------------------------------------------------------- the layout

WIDTH, HEIGHT = 1600, 880
SCALE = 1.0
CONTROLLER_TOP = 40
CENTERS = {"left": 380, "right": 1220}
ROW = 36            # one label
BLOCK = 2 * ROW     # a place holds the first ("_a") and the second ("_b") label
COLUMN_TOP = 8
COLUMN_BOTTOM = 840
BADGE_RADIUS = 15

# The label columns, each beside one controller. A column left of its
# controller reads right-aligned; its badges (the ends of the leader lines)
# stand at the column's edge towards the controller. Which side a place is on
# follows the order of its label: action first on the left of an input, name
# first on its right. The joystick's places come first, joined by one bracket
# to the stick; the buttons follow in the order of their inputs from top to
# bottom, so that no two leader lines cross.
COLUMNS = [
    {"hand": "left", "side": -1, "text": (16, 208), "badge": 232, "align": "right",
     "stick": ["joystick_up_left", "joystick_left", "joystick_down_left"],
     "buttons": ["button_1", "button_3", "button_start"]},
    {"hand": "left", "side": 1, "text": (584, 796), "badge": 560, "align": "left",
     "stick": ["joystick_up", "joystick_up_right", "joystick_right", "joystick", "button_joystick",
               "joystick_down_right", "joystick_down"],
     "buttons": ["button_bumper", "button_2", "trigger", "button_4"]},
    {"hand": "right", "side": -1, "text": (808, 1016), "badge": 1040, "align": "right",
     "stick": ["joystick_up_left", "joystick_left", "joystick", "joystick_down_left"],
     "buttons": ["button_bumper", "button_1", "trigger", "button_3"]},
    {"hand": "right", "side": 1, "text": (1392, 1584), "badge": 1368, "align": "left",
     "stick": ["joystick_up", "joystick_up_right", "joystick_right", "button_joystick", "joystick_down_right",
               "joystick_down"],
     "buttons": ["button_2", "button_4", "button_start"]},
]


def places(column):
    return column["stick"] + column["buttons"]


def block_centers(controller, column):
    """Centres of a column's blocks: the joystick's from the top, then each
    button's as near its input as the blocks above it allow."""
    centers = [COLUMN_TOP + ROW + i * BLOCK for i in range(len(column["stick"]))]
    for place in column["buttons"]:
        y = place_anchor(controller, column["hand"], place)[1]
        centers.append(max(y, centers[-1] + BLOCK))
    if centers[-1] > COLUMN_BOTTOM - ROW:
        sys.exit(f"render.py: the {column['hand']} hand's column runs out of the picture")
    return centers


def controller_edge(column):
    """Just outside the controller on the column's side (the bumper and the
    trigger stand out on the side towards the other hand)."""
    towards_other_hand = (column["hand"] == "left") == (column["side"] > 0)
    reach = (118 if towards_other_hand else 90) * SCALE + 8
    return CENTERS[column["hand"]] + column["side"] * reach


def to_picture(hand, point):
    x, y = point
    return CENTERS[hand] + (x - 100) * SCALE, CONTROLLER_TOP + y * SCALE


def place_anchor(controller, hand, place):
    """Where a place's leader starts on the picture."""
    if place.startswith("joystick_"):
        dx, dy = JOYSTICK_DIRECTIONS[place[len("joystick_"):]]
        norm = math.hypot(dx, dy)
        cx, cy = controller.anchor("joystick", hand)
        r = controller.joystick_radius
        return to_picture(hand, (cx + r * dx / norm, cy + r * dy / norm))
    if place in ("joystick", "button_joystick"):
        return to_picture(hand, controller.anchor("joystick", hand))
    return to_picture(hand, controller.anchor(place, hand))


def _line(points):
    path = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (f'<polyline points="{path}" fill="none" stroke="{LEADER}" stroke-width="2.2" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def _dot(x, y):
    return f'<circle cx="{x:.1f}" cy="{y:.1f}" r="4.5" fill="{HIGHLIGHT}" stroke="#ffffff" stroke-width="1.5"/>'


def badge(place, x, y):
    parts = [f'<circle cx="{x}" cy="{y}" r="{BADGE_RADIUS}" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>']
    if place.startswith("joystick_"):
        dx, dy = JOYSTICK_DIRECTIONS[place[len("joystick_"):]]
        parts.append(f'<path d="{arrow_path(10, 5, 6)}" fill="{INK}" '
                     f'transform="translate({x},{y + 5}) rotate({angle_of(dx, dy):.1f} 0 -5)"/>')
    elif place == "joystick":
        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
            parts.append(f'<path d="M0,-11 L5,-5 L-5,-5 Z" fill="{INK}" '
                         f'transform="translate({x},{y}) rotate({angle_of(dx, dy):.0f})"/>')
    elif place == "button_joystick":
        parts.append(f'<circle cx="{x}" cy="{y}" r="8" fill="none" stroke="{INK}" stroke-width="2.5"/>'
                     f'<circle cx="{x}" cy="{y}" r="3.5" fill="{INK}"/>')
    else:
        parts.append(f'<circle cx="{x}" cy="{y}" r="6" fill="{INK}"/>')
    return "".join(parts)


def layout_picture(controller, logo):
    parts = [
        '<defs><linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#f8fafc"/><stop offset="1" stop-color="#e7ebf0"/></linearGradient></defs>',
        f'<rect x="1.5" y="1.5" width="{WIDTH - 3}" height="{HEIGHT - 3}" rx="24" fill="url(#panel)" '
        'stroke="#d3d9e1" stroke-width="3"/>',
        controller.header(),
    ]
    for hand in HANDS:
        left = CENTERS[hand] - 100 * SCALE
        parts.append(f'<g transform="translate({left},{CONTROLLER_TOP}) scale({SCALE})">'
                     f'{controller.drawing(hand)}</g>')
        parts.append(f'<text x="{CENTERS[hand]}" y="{HEIGHT - 30}" font-family="DejaVu Sans" font-weight="bold" '
                     f'font-size="22" letter-spacing="4" text-anchor="middle" fill="#6b7480">'
                     f'{hand.upper()} HAND</text>')
    leaders, ends = [], []
    for column in COLUMNS:
        hand, side = column["hand"], column["side"]
        centers = block_centers(controller, column)
        bracket = column["badge"] - side * (BADGE_RADIUS + 12)
        for place, y in zip(places(column), centers):
            ends.append(badge(place, column["badge"], y))

        # The joystick: one leader from its rim to a bracket beside its badges.
        stick_centers = centers[:len(column["stick"])]
        jx, jy = to_picture(hand, controller.anchor("joystick", hand))
        rim = jx + side * controller.joystick_radius * SCALE
        top, bottom = min(stick_centers[0], jy), max(stick_centers[-1], jy)
        leaders.append(_line([(rim, jy), (bracket, jy)]))
        leaders.append(_line([(bracket, top), (bracket, bottom)]))
        for y in stick_centers:
            leaders.append(_line([(bracket, y), (column["badge"] - side * BADGE_RADIUS, y)]))
        ends.append(_dot(rim, jy))

        # Each button: out of the controller, down its own lane, on to its
        # badge. Lower buttons take lanes nearer the controller.
        edge = controller_edge(column)
        buttons = column["buttons"]
        lane_step = (bracket - side * 6 - edge) / max(len(buttons), 1)
        for i, (place, y) in enumerate(zip(buttons, centers[len(column["stick"]):])):
            ax, ay = place_anchor(controller, hand, place)
            lane = edge + lane_step * (len(buttons) - i - 0.5)
            leaders.append(_line([(ax, ay), (lane, ay), (lane, y), (column["badge"] - side * BADGE_RADIUS, y)]))
            ends.append(_dot(ax, ay))
    parts += leaders + ends
    if logo:
        parts.append(f'<g transform="translate(24,{HEIGHT - 150}) scale(0.62)">{logo}</g>')
    return document(WIDTH, HEIGHT, "".join(parts))


def label_places(controller):
    """The stylesheet rules that put each label class at its place."""
    names, rules = [], []
    for column in COLUMNS:
        x0, x1 = column["text"]
        for place, center in zip(places(column), block_centers(controller, column)):
            # The first label beside its badge, the second below it.
            for top, suffix in ((center - ROW / 2, "_a"), (center + ROW / 2, "_b")):
                name = f'{column["hand"]}_{place}{suffix}'
                names.append("div." + name)
                rules.append(f"div.{name} {{ left: {100 * x0 / WIDTH:.3f}%; top: {100 * top / HEIGHT:.3f}%; "
                             f"width: {100 * (x1 - x0) / WIDTH:.3f}%; text-align: {column['align']}; }}")
    common = ",\n".join(names)
    return (f"{common} {{\n    position: absolute;\n    height: {100 * ROW / HEIGHT:.3f}%;\n"
            "    white-space: nowrap;\n    overflow: hidden;\n    text-overflow: ellipsis;\n}\n" + "\n".join(rules) + "\n")


def write_label_places(controller):
    with open(STYLESHEET, encoding="utf-8") as f:
        text = f.read()
    begin = "/* label places: written by resources/images/src/render.py */\n"
    end = "/* end of label places */"
    pattern = re.compile(re.escape(begin) + ".*?" + re.escape(end), re.S)
    if not pattern.search(text):
        sys.exit(f"render.py: the label place markers are missing in {STYLESHEET}")
    text = pattern.sub(lambda m: begin + label_places(controller) + end, text)
    with open(STYLESHEET, "w", encoding="utf-8") as f:
        f.write(text)


# ---------------------------------------------------------------- condition pictures

ICON = 160
HEAD_HEIGHT = 310   # the part of the drawing an input picture shows


def hand_badge(hand):
    return (f'<rect x="4" y="4" width="32" height="32" rx="8" fill="{INK}"/>'
            f'<text x="20" y="28" font-family="DejaVu Sans" font-weight="bold" font-size="22" '
            f'text-anchor="middle" fill="#ffffff">{hand[0].upper()}</text>')


def input_picture(controller, hand, part, direction=None):
    """The head of the controller with the input highlighted."""
    scale = (ICON - 10) / HEAD_HEIGHT
    left = (ICON - 240 * scale) / 2 + 20 * scale
    lit = {"button_trigger": "trigger", "button_joystick": "joystick"}.get(part, part)
    parts = [controller.header(),
             f'<g transform="translate({left:.2f},6) scale({scale:.4f})">{controller.drawing(hand, {lit})}']
    if part.startswith("joystick") or part == "button_joystick":
        cx, cy = controller.anchor("joystick", hand)
        if direction:
            dx, dy = JOYSTICK_DIRECTIONS[direction]
            parts.append(f'<path d="{arrow_path(80, 16, 20)}" fill="{HIGHLIGHT}" stroke="#7a3a00" '
                         f'stroke-width="3" transform="translate({cx},{cy}) rotate({angle_of(dx, dy):.1f})"/>')
        elif part == "joystick":
            for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
                parts.append(f'<path d="M0,-74 L18,-50 L-18,-50 Z" fill="{HIGHLIGHT}" stroke="#7a3a00" '
                             f'stroke-width="3" transform="translate({cx},{cy}) rotate({angle_of(dx, dy):.0f})"/>')
        else:
            parts.append(f'<path d="M-20,-86 L20,-86 L0,-60 Z" fill="{HIGHLIGHT}" stroke="#7a3a00" '
                         f'stroke-width="3" transform="translate({cx},{cy})"/>')
    parts.append("</g>")
    parts.append(hand_badge(hand))
    return document(ICON, ICON, "".join(parts))


def back_view(cx, cy):
    """The controller seen from behind, pointing away from the viewer."""
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="30" ry="34" fill="#3a414b" stroke="#121417" stroke-width="3"/>'
            f'<path d="M{cx - 20},{cy - 22} Q{cx},{cy - 34} {cx + 20},{cy - 22}" fill="none" stroke="#57d0ff" '
            f'stroke-width="5" stroke-linecap="round"/>'
            f'<circle cx="{cx}" cy="{cy + 4}" r="15" fill="#22262c" stroke="#121417" stroke-width="2.5"/>')


def gesture_word(word):
    return (f'<text x="{ICON / 2}" y="{ICON - 8}" font-family="DejaVu Sans" font-weight="bold" font-size="17" '
            f'letter-spacing="2" text-anchor="middle" fill="#4b5563">{word}</text>')


def gesture_picture(hand, kind, direction):
    cx, cy = ICON / 2, 66
    parts = [back_view(cx, cy)]
    stroke = 'stroke="#7a3a00" stroke-width="2.5"'
    if kind == "point":
        dx, dy = SCREEN_DIRECTIONS[direction]
        parts.append(f'<line x1="{cx}" y1="{cy}" x2="{cx + dx * 44}" y2="{cy + dy * 44}" stroke="{HIGHLIGHT}" '
                     'stroke-width="6" stroke-dasharray="8 6" stroke-linecap="round"/>')
        parts.append(f'<path d="M0,-64 L16,-40 L-16,-40 Z" fill="{HIGHLIGHT}" {stroke} '
                     f'transform="translate({cx},{cy}) rotate({angle_of(dx, dy):.0f})"/>')
        word = "POINT"
    elif kind == "tilt":
        if direction in ("cw", "ccw"):
            # Most of a circle around the controller, clockwise or not.
            turn = 1 if direction == "cw" else -1
            first = math.radians(-100)
            last = first + turn * math.radians(290)
            x0, y0 = cx + 50 * math.cos(first), cy + 50 * math.sin(first)
            x1, y1 = cx + 50 * math.cos(last), cy + 50 * math.sin(last)
            parts.append(f'<path d="M{x0:.1f},{y0:.1f} A50,50 0 1 {1 if turn > 0 else 0} {x1:.1f},{y1:.1f}" '
                         f'fill="none" stroke="{HIGHLIGHT}" stroke-width="8" stroke-linecap="round"/>')
            tx, ty = -turn * math.sin(last), turn * math.cos(last)
            parts.append(f'<path d="M0,-14 L13,10 L-13,10 Z" fill="{HIGHLIGHT}" {stroke} '
                         f'transform="translate({x1:.1f},{y1:.1f}) rotate({angle_of(tx, ty):.0f})"/>')
        else:
            # The tip swings over towards the direction: drawn for "right" and
            # turned for the others.
            turn = {"right": 0, "down": 90, "left": 180, "up": -90}[direction]
            parts.append(f'<g transform="rotate({turn} {cx} {cy})">'
                         f'<path d="M{cx - 34},{cy - 40} Q{cx + 30},{cy - 76} {cx + 52},{cy - 12}" fill="none" '
                         f'stroke="{HIGHLIGHT}" stroke-width="8" stroke-linecap="round"/>'
                         f'<path d="M0,-14 L13,10 L-13,10 Z" fill="{HIGHLIGHT}" {stroke} '
                         f'transform="translate({cx + 52},{cy - 8}) rotate({angle_of(22, 64):.0f})"/></g>')
        word = "TILT"
    else:
        if direction in SCREEN_DIRECTIONS:
            dx, dy = SCREEN_DIRECTIONS[direction]
            parts.append(f'<path d="{arrow_path(62, 14, 18)}" fill="{HIGHLIGHT}" {stroke} '
                         f'transform="translate({cx},{cy}) rotate({angle_of(dx, dy):.0f})"/>')
            px, py = -dy, dx
            for offset in (-14, 0, 14):
                sx, sy = cx - dx * 36 + px * offset, cy - dy * 36 + py * offset
                parts.append(f'<line x1="{sx:.1f}" y1="{sy:.1f}" x2="{sx - dx * 16:.1f}" y2="{sy - dy * 16:.1f}" '
                             f'stroke="{HIGHLIGHT}" stroke-width="4" stroke-linecap="round"/>')
        elif direction == "any":
            for dx, dy in SCREEN_DIRECTIONS.values():
                parts.append(f'<path d="{arrow_path(56, 10, 14)}" fill="{HIGHLIGHT}" {stroke} '
                             f'transform="translate({cx + dx * 8},{cy + dy * 8}) rotate({angle_of(dx, dy):.0f})"/>')
        else:
            # Forward is away from the viewer (an arrow's tail), backward towards
            # the viewer (its point).
            parts.append(f'<circle cx="{cx + 48}" cy="{cy - 40}" r="20" fill="#ffffff" stroke="{HIGHLIGHT}" '
                         'stroke-width="6"/>')
            if direction == "forward":
                parts.append(f'<path d="M{cx + 36},{cy - 52} L{cx + 60},{cy - 28} M{cx + 60},{cy - 52} '
                             f'L{cx + 36},{cy - 28}" stroke="{HIGHLIGHT}" stroke-width="6" stroke-linecap="round"/>')
            else:
                parts.append(f'<circle cx="{cx + 48}" cy="{cy - 40}" r="7" fill="{HIGHLIGHT}"/>')
        word = "SWING"
    parts.append(gesture_word(word))
    parts.append(hand_badge(hand))
    return document(ICON, ICON, "".join(parts))


def condition_pictures(controller):
    """Every condition picture the sheet can name, by file name."""
    pictures = {}
    for hand in HANDS:
        for part in BUTTONS + ("trigger", "joystick"):
            pictures[f"{hand}_{part}"] = input_picture(controller, hand, part)
        for direction in JOYSTICK_DIRECTIONS:
            pictures[f"{hand}_joystick_{direction}"] = input_picture(controller, hand, "joystick", direction)
        for kind, directions in (("point", POINT_DIRECTIONS), ("tilt", TILT_DIRECTIONS),
                                 ("velocity", VELOCITY_DIRECTIONS)):
            for direction in directions:
                pictures[f"{hand}_{kind}_{direction}"] = gesture_picture(hand, kind, direction)
    return pictures


# ---------------------------------------------------------------- main


def main():
    if shutil.which("rsvg-convert") is None:
        sys.exit("render.py: rsvg-convert is missing (Debian: apt-get install librsvg2-bin)")
    controller = Controller(os.path.join(HERE, "controller.svg"))
    logo = logo_drawing(os.path.join(HERE, "tavrin_logo.svg"))

    render(layout_picture(controller, None), WIDTH, HEIGHT, os.path.join(IMAGES, "ombrel_layout.png"))
    render(layout_picture(controller, logo), WIDTH, HEIGHT, os.path.join(IMAGES, "ombrel_layout_logo.png"))
    render(document(400, 100, logo), 400, 100, os.path.join(IMAGES, "tavrin_logo.png"))
    for name, svg_text in condition_pictures(controller).items():
        render(svg_text, ICON, ICON, os.path.join(IMAGES, name + ".png"))
    write_label_places(controller)


if __name__ == "__main__":
    main()
