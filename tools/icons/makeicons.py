#!/usr/bin/env python3
"""Writes the program's flat SVG icons into resources/ and the resource file that lists them.

All icons share one grid (32 x 32), one palette and simple shapes, so the set stays consistent.
Run from anywhere: python3 tools/icons/makeicons.py
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

BLUE, GREEN, ORANGE, RED, GREY, DARK = "#3f6fb5", "#3c8d5a", "#d9822b", "#c0504d", "#6b7280", "#3c3c3c"
LIGHT, PAPER, YELLOW, PURPLE = "#dfe6f3", "#ffffff", "#e8b730", "#7b5ea7"
LIGHT_BLUE = "#8fa9d6"

THEMES = [
    ("#ffe6cd", "#6eb7ff", "#68da68", "#ffd838"), ("#fff8f2", "#956456", "#fbe1b0", "#8fc31f"),
    ("#e0f2ff", "#7073ce", "#f7c8e7", "#ffd838"), ("#ecf5ff", "#f29f96", "#5272ac", "#ffde35"),
    ("#f6fbff", "#0ab5cb", "#436793", "#f39800"), ("#f2fffa", "#d4adbf", "#4f727a", "#facd89"),
    ("#f0f5fb", "#f9bf7a", "#4259a5", "#03e6ff"), ("#f5ffe2", "#209090", "#57d0d0", "#f9bf7a"),
]


def svg(body, w=32, h=32):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{body}</svg>\n')


def rect(x, y, w, h, fill, r=0, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}" {extra}/>'


def path(d, fill="none", stroke=None, width=2.5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def circle(cx, cy, r, fill, stroke=None, width=2.5):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}/>'


def text(x, y, t, size, fill, weight="bold", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans, sans-serif" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="middle" {extra}>{t}</text>')


def page(fill=PAPER, stroke=GREY):
    return path("M7 3h13l6 6v20H7z", fill, stroke, 2) + path("M20 3v6h6", "none", stroke, 2)


def bars(colour=BLUE, y0=7):
    return rect(4, y0, 14, 5, colour, 1) + rect(10, y0 + 8, 16, 5, colour, 1) + rect(7, y0 + 16, 10, 5, colour, 1)


def plus(cx, cy, colour=GREEN):
    return circle(cx, cy, 7, colour) + path(f"M{cx-4} {cy}h8M{cx} {cy-4}v8", "none", PAPER, 2.2)


def minus(cx, cy, colour=RED):
    return circle(cx, cy, 7, colour) + path(f"M{cx-4} {cy}h8", "none", PAPER, 2.2)


def arrow(d, colour):
    return path(d, "none", colour, 3)


def person(cx, cy, colour):
    return circle(cx, cy - 6, 4.5, colour) + path(f"M{cx-8} {cy+9}c0-6 3.5-9 8-9s8 3 8 9z", colour)


def coin(cx, cy, colour=YELLOW):
    return circle(cx, cy, 7, colour, "#b38a1c", 1.5) + text(cx, cy + 4, "$", 10, "#7a5c0c")


def sheet(x, y, w, h):
    """A sheet of paper with a turned corner."""
    c = min(w, h) * 0.3
    return path(f"M{x} {y}h{w - c}l{c} {c}v{h - c}H{x}z", PAPER, GREY, 1.8) + path(f"M{x + w - c} {y}v{c}h{c}", "none", GREY, 1.5)


def lines(x, y, w, n):
    """n lines of text, 4 apart."""
    return path("".join(f"M{x} {y + 4 * i}h{w if i % 3 != 2 else w * 0.6:g}" for i in range(n)), "none", LIGHT_BLUE, 2)


def pin(lying):
    """The side panel's pin: upright while the panel stays open, lying while it is shut."""
    body = (path("M12 4h8l-1.5 9 3.5 3v2H10v-2l3.5-3z", BLUE) + path("M16 18v10", "none", DARK, 2.2))
    return f'<g transform="rotate(90 16 16)">{body}</g>' if lying else body


def chart_bars(colour):
    return rect(5, 18, 5, 10, colour) + rect(13, 11, 5, 17, colour) + rect(21, 6, 5, 22, colour)


PRINT_BIG = (rect(8, 3, 16, 9, PAPER, 0, f'stroke="{GREY}" stroke-width="1.8"') + rect(2, 10, 28, 13, BLUE, 3)
             + rect(8, 18, 16, 11, PAPER, 0, f'stroke="{GREY}" stroke-width="1.8"')
             + path("M11 22h10M11 25.5h7", "none", LIGHT_BLUE, 1.6) + circle(25.5, 14, 1.5, GREEN))

ICONS = {
    # quick-access bar
    "topbar/2_undo": arrow("M11 7L5 13l6 6M5 13h14a7 7 0 0 1 0 14h-6", BLUE),
    "topbar/3_redo": arrow("M21 7l6 6-6 6M27 13H13a7 7 0 0 0 0 14h6", BLUE),
    "topbar/1_newAdd": page() + plus(22, 23),
    "topbar/1_open": path("M3 8h9l3 3h13v16H3z", "#f0c35a", "#b58a2a", 2),
    "topbar/1_save": rect(4, 4, 24, 24, BLUE, 3) + rect(9, 4, 14, 9, PAPER) + rect(9, 18, 14, 10, LIGHT) + rect(18, 6, 3, 5, BLUE),
    "topbar/4_print": rect(9, 4, 14, 8, PAPER, 0, f'stroke="{GREY}" stroke-width="2"') + rect(3, 11, 26, 12, GREY, 3)
    + rect(9, 19, 14, 10, PAPER, 0, f'stroke="{GREY}" stroke-width="2"') + circle(24, 15, 1.5, GREEN),
    # frame
    "skin/option": path("M6 9h20M6 16h20M6 23h20", "none", GREY, 2.5) + circle(12, 9, 3, PAPER, BLUE, 2.5)
    + circle(21, 16, 3, PAPER, BLUE, 2.5) + circle(14, 23, 3, PAPER, BLUE, 2.5),
    "skin/ribbonMinimize": arrow("M9 19l7-7 7 7", GREY),
    "skin/ribbonMaximize": arrow("M9 13l7 7 7-7", GREY),
    "skin/desktop": rect(2, 2, 28, 28, BLUE, 6) + rect(7, 9, 11, 4, PAPER, 1) + rect(12, 15, 13, 4, "#cfe0ff", 1)
    + rect(9, 21, 8, 4, PAPER, 1),
    "backstage/1_exit": path("M14 5H6v22h8", "none", GREY, 2.5) + arrow("M13 16h14M21 10l6 6-6 6", RED),
    "backstage/2_print2": rect(9, 4, 14, 8, PAPER, 0, f'stroke="{GREY}" stroke-width="2"') + rect(3, 11, 26, 12, BLUE, 3)
    + rect(9, 19, 14, 10, PAPER, 0, f'stroke="{GREY}" stroke-width="2"'),
    # home: views, clipboard, font
    "home/gantt_chart": rect(3, 4, 26, 24, PAPER, 2, f'stroke="{GREY}" stroke-width="1.5"') + path("M11 4v24", "none", LIGHT, 1.5)
    + rect(13, 8, 9, 4, BLUE, 1) + rect(17, 15, 9, 4, BLUE, 1) + rect(14, 22, 6, 4, GREEN, 1) + path("M5 10h4M5 17h4M5 24h4", "none", GREY, 1.5),
    "home/resource_status": person(11, 14, BLUE) + person(22, 16, GREEN),
    "home/paste": rect(6, 5, 18, 23, "#c89b5a", 2) + rect(11, 3, 8, 5, GREY, 1) + rect(13, 11, 15, 18, PAPER, 1, f'stroke="{GREY}" stroke-width="1.5"')
    + path("M16 17h9M16 21h9M16 25h6", "none", GREY, 1.5),
    "home/cut": circle(10, 24, 4, "none", RED, 2.5) + circle(22, 24, 4, "none", RED, 2.5) + path("M12 21L23 4M20 21L9 4", "none", GREY, 2.5),
    "home/copy": rect(5, 4, 15, 19, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + rect(12, 10, 15, 19, PAPER, 1, f'stroke="{BLUE}" stroke-width="2"'),
    "home/font_grow": text(13, 26, "A", 22, DARK) + path("M23 10l4-5 4 5", "none", GREEN, 2.5),
    "home/font_shrink": text(13, 26, "A", 16, DARK) + path("M23 6l4 5 4-5", "none", RED, 2.5),
    "home/bold": text(16, 26, "B", 24, DARK),
    "home/italic": text(16, 26, "I", 24, DARK, "bold", 'font-style="italic"'),
    "home/underline": text(16, 23, "U", 21, DARK) + rect(7, 26, 18, 2.5, BLUE),
    "home/strikethrough": text(16, 26, "S", 24, DARK) + rect(5, 16, 22, 2.5, RED),
    # home: general
    "home/working_hours": circle(16, 16, 12, PAPER, BLUE, 2.5) + path("M16 9v7l5 4", "none", DARK, 2.5),
    "home/export_pdf": page() + rect(4, 15, 20, 10, RED, 2) + text(14, 23.5, "PDF", 8, PAPER),
    "home/add_task": bars(GREY) + plus(23, 23),
    "home/insert_task": rect(4, 5, 18, 5, GREY, 1) + rect(4, 22, 18, 5, GREY, 1) + rect(10, 13.5, 18, 5, GREEN, 1) + arrow("M3 16h4", GREEN),
    "home/add_sub_task": rect(4, 5, 18, 5, GREY, 1) + path("M8 10v8h6", "none", GREY, 2) + rect(14, 15, 14, 6, GREEN, 1),
    "home/remove_task": bars(GREY) + minus(23, 23),
    "home/outdent": path("M14 6h14M14 12h14M14 18h14M14 24h14", "none", GREY, 2.5) + arrow("M10 11l-5 5 5 5", BLUE),
    "home/indent": path("M14 6h14M14 12h14M14 18h14M14 24h14", "none", GREY, 2.5) + arrow("M5 11l5 5-5 5", BLUE),
    "home/milestone": path("M16 4l12 12-12 12L4 16z", DARK),
    "home/move_up": rect(5, 20, 22, 6, GREY, 1) + arrow("M16 16V4M10 10l6-6 6 6", BLUE),
    "home/move_down": rect(5, 6, 22, 6, GREY, 1) + arrow("M16 16v12M10 22l6 6 6-6", BLUE),
    "home/link": rect(3, 6, 12, 6, BLUE, 1) + rect(17, 20, 12, 6, BLUE, 1) + path("M15 9h6v8", "none", DARK, 2) + path("M18 15l3 4 3-4z", DARK),
    "home/unlink": rect(3, 6, 12, 6, GREY, 1) + rect(17, 20, 12, 6, GREY, 1) + path("M18 10l8 8M26 10l-8 8", "none", RED, 2.5),
    "home/hyperlink": path("M14 18a5 5 0 0 0 7 0l5-5a5 5 0 0 0-7-7l-2 2", "none", BLUE, 2.8)
    + path("M18 14a5 5 0 0 0-7 0l-5 5a5 5 0 0 0 7 7l2-2", "none", BLUE, 2.8),
    "home/selected": rect(4, 10, 24, 12, "#afbedf", 2) + arrow("M10 16h12M18 12l4 4-4 4", BLUE),
    "home/today": rect(4, 6, 24, 22, PAPER, 2, f'stroke="{GREY}" stroke-width="2"') + rect(4, 6, 24, 6, RED, 2) + text(16, 26, "7", 12, DARK),
    "home/edit_resources": person(12, 15, BLUE) + path("M19 27l2-6 8-8 4 4-8 8z", ORANGE),
    "home/find_replace": circle(13, 13, 8, PAPER, BLUE, 3) + path("M19 19l8 8", "none", DARK, 3.5),
    # view
    "view/zoom_in": circle(13, 13, 9, PAPER, BLUE, 2.5) + path("M20 20l8 8", "none", DARK, 3.5) + path("M9 13h8M13 9v8", "none", GREEN, 2.5),
    "view/zoom_out": circle(13, 13, 9, PAPER, BLUE, 2.5) + path("M20 20l8 8", "none", DARK, 3.5) + path("M9 13h8", "none", RED, 2.5),
    "view/auto_zoom": rect(4, 4, 24, 24, PAPER, 2, f'stroke="{GREY}" stroke-width="2"') + arrow("M9 16h14M12 12l-4 4 4 4M20 12l4 4-4 4", BLUE),
    "view/expand": rect(4, 4, 12, 12, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M7 10h6M10 7v6", "none", DARK, 2) + path("M10 16v8h6M16 24h12", "none", GREY, 2),
    "view/expand_all": rect(4, 4, 10, 10, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M6 9h6M9 6v6", "none", DARK, 2)
    + rect(14, 18, 10, 10, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M16 23h6M19 20v6", "none", DARK, 2) + path("M9 14v9h5", "none", GREY, 2),
    "view/collapse": rect(4, 4, 12, 12, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M7 10h6", "none", DARK, 2) + path("M10 16v8h6M16 24h12", "none", GREY, 2),
    "view/collapse_all": rect(4, 4, 10, 10, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M6 9h6", "none", DARK, 2)
    + rect(14, 18, 10, 10, PAPER, 1, f'stroke="{GREY}" stroke-width="2"') + path("M16 23h6", "none", DARK, 2) + path("M9 14v9h5", "none", GREY, 2),
    "view/outline_level": rect(3, 5, 16, 5, BLUE, 1) + rect(8, 13, 16, 5, "#6f94cc", 1) + rect(13, 21, 16, 5, "#a8bfe3", 1),
    "view/columns": rect(3, 5, 26, 22, PAPER, 2, f'stroke="{GREY}" stroke-width="2"') + rect(3, 5, 26, 5, LIGHT, 2) + path("M12 5v22M20 5v22", "none", GREY, 2),
    "view/file_recovery": page() + arrow("M20 21a5 5 0 1 1-1.5-3.5M19 13v5h-5", GREEN),
    # reports
    "reports/task_columns": rect(3, 5, 26, 22, PAPER, 2, f'stroke="{GREY}" stroke-width="2"') + rect(9, 5, 7, 22, "#cfe0ff") + path("M9 5v22M16 5v22M3 12h26", "none", GREY, 1.5),
    "reports/resources": person(16, 15, BLUE),
    "reports/critical_tasks": rect(4, 6, 14, 5, RED, 1) + rect(10, 14, 16, 5, RED, 1) + rect(7, 22, 10, 5, GREY, 1),
    "reports/delay_tasks": rect(3, 9, 14, 6, GREY, 1) + rect(14, 19, 14, 6, ORANGE, 1) + arrow("M10 19h-6", ORANGE),
    "reports/behind_tasks": rect(4, 8, 22, 7, LIGHT, 1) + rect(4, 8, 9, 7, ORANGE, 1) + rect(4, 19, 22, 7, LIGHT, 1) + rect(4, 19, 15, 7, GREEN, 1),
    "reports/top_level_cost": chart_bars(BLUE) + coin(9, 8),
    "reports/resource_cost": person(11, 15, BLUE) + coin(22, 21),
    "reports/task_work": bars(GREEN) + circle(25, 24, 5, PAPER, DARK, 2) + path("M25 21v3h2", "none", DARK, 1.5),
    "reports/resource_work": person(11, 15, GREEN) + circle(23, 22, 6, PAPER, DARK, 2) + path("M23 18v4h3", "none", DARK, 1.8),
    "reports/task_allocation": chart_bars(GREEN) + path("M3 10h26", "none", RED, 2, 'stroke-dasharray="3 2"'),
    # help
    "help/5_help": circle(16, 16, 13, BLUE) + text(16, 22, "?", 17, PAPER),
    "help/5_tutorial": rect(3, 6, 26, 18, DARK, 3) + path("M13 10l8 5-8 5z", PAPER) + rect(10, 26, 12, 2, GREY),
    "help/5_FAQ": path("M4 5h24v16H14l-6 6v-6H4z", GREEN) + text(16, 18, "?", 13, PAPER),
    "help/5_shortcut": rect(2, 9, 28, 15, PAPER, 3, f'stroke="{GREY}" stroke-width="2"') + path("M7 14h2M12 14h2M17 14h2M22 14h3M9 19h14", "none", DARK, 2),
    "help/5_home": path("M4 16L16 5l12 11", "none", BLUE, 3) + path("M8 14v13h16V14", "none", BLUE, 3) + rect(14, 19, 5, 8, ORANGE),
    "help/5_contact": rect(3, 7, 26, 18, PAPER, 2, f'stroke="{BLUE}" stroke-width="2.5"') + path("M4 9l12 9 12-9", "none", BLUE, 2.5),
    "help/5_about": circle(16, 16, 13, GREY) + text(16, 23, "i", 18, PAPER),
    # backstage print page: the page settings and the preview tools
    "backstage/1_portrait": sheet(9, 3, 16, 26) + lines(12, 9, 10, 5),
    "backstage/1_landscape": sheet(3, 8, 26, 17) + lines(7, 13, 18, 3),
    "backstage/2_A3": sheet(6, 2, 20, 28) + text(16, 21, "A3", 9, BLUE),
    "backstage/2_A4": sheet(8, 4, 16, 24) + text(16, 20, "A4", 8.5, BLUE),
    "backstage/2_A5": sheet(10, 8, 12, 17) + text(16, 20, "A5", 7, BLUE),
    "backstage/2_singlepage": sheet(9, 3, 14, 26) + lines(12, 9, 8, 4),
    "backstage/2_allpage": sheet(2, 5, 13, 22) + lines(5, 10, 7, 3) + sheet(17, 5, 13, 22) + lines(20, 10, 7, 3),
    "backstage/2_fitview": sheet(10, 8, 12, 16)
    + path("M3 9V3h6M23 3h6v6M29 23v6h-6M9 29H3v-6", "none", BLUE, 2.5),
    "backstage/2_fitwidth": sheet(9, 3, 14, 26) + arrow("M4 16h24M8 12l-4 4 4 4M24 12l4 4-4 4", BLUE),
    # the tab strip of the documents
    "backstage/1_close": path("M10 10l12 12M22 10L10 22", "none", GREY, 3),
    "backstage/2_forward": arrow("M20 8l-8 8 8 8", GREY),
    "backstage/2_next": arrow("M12 8l8 8-8 8", GREY),
    "dock/6_doc": page() + rect(10, 13, 13, 3, BLUE, 1) + rect(13, 18, 10, 3, BLUE, 1) + rect(10, 23, 8, 3, GREEN, 1),
    # the side panel: its three page buttons and the pin of its title bar
    "dock/1_task": rect(4, 4, 24, 24, PAPER, 3, f'stroke="{GREY}" stroke-width="2"') + rect(8, 9, 11, 4, BLUE, 1)
    + rect(12, 15, 12, 4, BLUE, 1) + rect(9, 21, 9, 4, GREEN, 1),
    "dock/1_project": rect(6, 5, 20, 24, PAPER, 2, f'stroke="{GREY}" stroke-width="2"') + rect(11, 3, 10, 5, GREY, 1.5)
    + path("M10 14h4M10 19h4M10 24h4", "none", BLUE, 2) + path("M17 14h5M17 19h5M17 24h5", "none", GREY, 2),
    "dock/1_link": rect(3, 5, 13, 7, BLUE, 1.5) + rect(16, 20, 13, 7, BLUE, 1.5) + path("M16 8.5h4v7", "none", DARK, 2)
    + path("M17 15l3 4.5 3-4.5z", DARK),
    "dock/1_libfixed": pin(False),
    "dock/1_libfixed2": pin(True),
}


def theme_picture(index):
    back, body, done, mile = THEMES[index]
    body_svg = (rect(0.5, 0.5, 79, 59, back, 3, 'stroke="#c8c8c8" stroke-width="1"') + rect(0.5, 0.5, 79, 9, "#ffffff", 3)
                + rect(6, 15, 34, 7, body, 1.5) + rect(6, 15, 18, 7, done, 1.5)
                + rect(20, 29, 40, 7, body, 1.5) + rect(20, 29, 12, 7, done, 1.5)
                + path("M66 40l5 5-5 5-5-5z", mile) + rect(12, 50, 24, 5, body, 1.5))
    return svg(body_svg, 80, 60)


def write(name, content):
    target = os.path.join(ROOT, "image32", name + ".svg")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "w") as f:
        f.write(content)


def main():
    files = []
    for name, body in ICONS.items():
        write(name, svg(body))
        files.append(name)
    write("dock/1_libclose", svg(path("M1.5 1.5l7 7M8.5 1.5l-7 7", "none", "#e4e4e4", 1.6), 10, 10))
    files.append("dock/1_libclose")
    # The Print button of the print page is 80 pixels high: its picture is drawn at 40.
    write("backstage/2_print", svg(f'<g transform="scale(1.25)">{PRINT_BIG}</g>', 40, 40))
    files.append("backstage/2_print")
    for i in range(8):
        name = "view/Default-theme" if i == 0 else f"view/Theme{i}"
        write(name, theme_picture(i))
        files.append(name)
    # Each folder is its own resource prefix: ":/topbar/image32/topbar/2_undo.svg", ":/skin/image32/option.svg".
    lines = ['<RCC>']
    prefixes = sorted({n.split("/")[0] for n in files})
    for prefix in prefixes:
        lines.append(f'  <qresource prefix="/{prefix}">')
        for n in sorted(f for f in files if f.split("/")[0] == prefix):
            alias = ("image32/" + n.split("/", 1)[1]) if prefix == "skin" else "image32/" + n
            lines.append(f'    <file alias="{alias}.svg">image32/{n}.svg</file>')
        if prefix == "skin":
            lines.append('    <file alias="image32/soft_loading.gif">image32/skin/soft_loading.gif</file>')
        lines.append('  </qresource>')
    lines.append('</RCC>')
    with open(os.path.join(ROOT, "velmora.qrc"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
