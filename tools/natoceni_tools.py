"""What the project's Python scripts share; imported, never run:
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    import natoceni_tools
Python's standard library only."""
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def fail(message):
    """Reports, under the script's folder and name, and exits with status 1."""
    path = os.path.abspath(sys.argv[0])
    name = os.path.join(os.path.basename(os.path.dirname(path)), os.path.basename(path))
    print("%s: FAILED: %s" % (name, message), file=sys.stderr)
    sys.exit(1)


def require(option, *tools):
    """Fails, naming the first one missing, unless every tool is on PATH; `tools/install-deps
    OPTION` installs them."""
    for tool in tools:
        if not shutil.which(tool):
            fail("%s is missing (tools/install-deps %s installs it)" % (tool, option))


# How TRadioGroup lays out its items, in the form's pixels: below its caption line and a gap,
# above its frame's bottom edge, inset from its left and right edges.
ITEMS_TOP, ITEMS_BELOW, ITEMS_LEFT, ITEMS_RIGHT = 14, 4, 8, 2
CLICKED = ("TButton", "TEdit")


def rect(widget):
    """A form's widget's rectangle (x, y, width, height), in its parent's coordinates."""
    r = widget.find("property[@name='geometry']/rect")
    return tuple(int(r.find(field).text) for field in ("x", "y", "width", "height"))


def windows(folder=os.path.join(ROOT, "forms")):
    """Each window, by its form's name (TForm1 is the main window's), as its form gives it: its
    caption and its client area's (width, height); a picture window also its picture's file
    name in resources/pictures/ and what the picture shows, as screen readers name it."""
    found = {}
    for name in sorted(os.listdir(folder)):
        if name.endswith(".ui"):
            form = ElementTree.parse(os.path.join(folder, name)).getroot().find("widget")
            caption = form.findtext("property[@name='windowTitle']/string")
            found[form.get("name")] = {"caption": caption, "size": rect(form)[2:]}
            picture = form.find("widget[@name='Image1']")
            if picture is not None and form.get("name") != "TForm1":
                path = picture.findtext("property[@name='picture']/string")
                found[form.get("name")].update(
                    picture=os.path.basename(path),
                    description=picture.findtext("property[@name='accessibleName']/string"))
    return found


def window_map(form=os.path.join(ROOT, "forms", "Unit1.ui")):
    """The main window's controls, as its form lays them out, in its client coordinates: each
    button and edit box by its name, each radio item as GROUP/CAPTION, mapped to its rectangle
    (x, y, width, height)."""
    found = {}
    for widget in ElementTree.parse(form).getroot().find("widget").findall("widget"):
        kind, name = widget.get("class"), widget.get("name")
        if kind in CLICKED:
            found[name] = rect(widget)
        elif kind == "TRadioGroup":
            x, y, width, height = rect(widget)
            items = [s.text for s in widget.findall("property[@name='items']/stringlist/string")]
            free = height - ITEMS_TOP - ITEMS_BELOW
            top = y + ITEMS_TOP + free % len(items) // 2
            each = free // len(items)
            for i, caption in enumerate(items):
                found[name + "/" + caption] = (x + ITEMS_LEFT, top + i * each,
                                               width - ITEMS_LEFT - ITEMS_RIGHT, each)
    return found


def point(rect):
    """The middle of a rectangle, the point a click on it aims at."""
    x, y, width, height = rect
    return x + width // 2, y + height // 2

