#!/usr/bin/env python3
"""Fails when a QML file breaks a rule of the view layer (app/README.md), printing each offending line.

Colours come from Theme (or the widget program's style), never a literal; a fainter Theme colour is
a named shade or Theme.withAlpha(), which multiplies the opacity where Qt.alpha() and Qt.rgba()
would replace it. Font sizes are type roles, a symbol's size is a type role or a fixed symbol size,
and spacing, margins, padding (also the padding an implicit size adds to its content's) and radii
are tokens: the only literals left are 0, 1 and half a size. Preferences change through the settings
controllers, never by assigning Settings from QML, a tooltip is a PlainToolTip, never the
style's attached ToolTip, which renders its text as markup, and a modal sheet or alert is a
StyledDialog, never a popup made modal by hand. No button is made to click on Return: every button
of the window does (ButtonKeys). A Repeater whose model can change stands in a
positioner, never directly in a Qt Quick layout: Qt 6.4's layouts keep the rows a Repeater gave
up until their next polish, and a resize of the window before it lays them out over freed rows. A
ListView states its current row (a PlainListView has none): the default first row carries an unseen
highlight that glides to its size each time the list is laid out, keeping the window drawing.
Qt.callLater is given a function of an object, never a closure: Qt skips the call once the object
is gone, where a closure runs on and reads ids its view no longer has.

Usage: check-qml.py [source folder]; the default is the tree this script belongs to.
"""

import re
import sys
from pathlib import Path

FOLDERS = ("app/qml", "widgets/qml")

NUMBER = re.compile(r"(?<![\w.])-?\d+(?:\.\d+)?(?![\w.])")
# Half a size: a circle's or a pill's radius, an item centred on a line.
HALF = re.compile(r"/\s*2(?![\w.])")
LITERALS_ALLOWED = {"0", "1", "-1", "0.0", "1.0"}

SIZED = re.compile(
    r"(?<![\w.])(?P<name>(?:anchors\.|Layout\.|font\.|background\.)?"
    r"(?:spacing|rowSpacing|columnSpacing|margins|[a-z]+Margin|padding|[a-z]+Padding|"
    r"radius|pixelSize|pointSize))\s*:\s*(?P<value>[^;{}]*)"
)
# A size token of its own: a property named for a spacing, margin, padding, radius, gap or inset
# whose value is a literal moves the literal one step away from the rule, not onto the scale.
SIZE_PROPERTY = re.compile(
    r"\bproperty\s+(?:int|real|double)\s+(?P<name>\w*(?:[sS]pacing|[mM]argins?|[pP]adding|[rR]adius|[gG]ap|"
    r"[iI]nset)\w*)\s*:\s*(?P<value>[^;{}]*)"
)
# A symbol's size set or declared under a name of its own ("symbolSize: 13" on a button).
SYMBOL_SIZE = re.compile(r"(?<![\w.])(?P<name>\w*(?:[sS]ymbolSize|[gG]lyphSize))\s*:\s*(?P<value>[^;{}]*)")
# An implicit size that pads its content by a literal ("implicitHeight: row.implicitHeight + 12"); a
# number that multiplies or divides a token ("+ 2 * Theme.spacingSm") is no padding of its own.
IMPLICIT_SIZE = re.compile(r"(?<![\w.])(?P<name>implicitWidth|implicitHeight)\s*:\s*(?P<value>[^;{}]*)")
PADDING = re.compile(r"(?P<sign>[-+])\s*(?P<number>\d+(?:\.\d+)?)(?![\w.]|\s*[*/]\s*[A-Za-z_])")
# The types that draw a symbol, whose own "size" is the symbol's.
SYMBOLS = {"SymbolIcon", "HelpSymbol"}
SYMBOL_REASON = "a symbol size off the Theme scale (a type role beside text, a fixed symbol size alone)"

MODAL_REASON = ("a modal popup of its own (a sheet or alert is a StyledDialog, which traps the focus, hides the"
                " window behind from a screen reader and opens with the keys on a button)")

# Assigned, changed in place, counted up or down.
ASSIGNED = r"\s*(?:[-+*/%]?=(?!=)|\+\+|--)"

# Each rule by its key: the reason a statement breaks it and the pattern that finds it in the
# statement with its strings emptied (the colour rule reads the strings themselves, below).
RULES = {
    "colour": ("a colour literal", re.compile(r"Qt\.(?:rgba|rgb|hsla|hsva|hsl|hsv)\s*\(\s*[-\d.]")),
    "shade": ("Qt.alpha(), Qt.rgba(), Qt.lighter(), Qt.darker() or Qt.tint() on a colour (Theme names the shades;"
              " Theme.withAlpha multiplies the opacity)",
              re.compile(r"Qt\.(?:alpha|lighter|darker|tint)\s*\(|Qt\.rgba\s*\(\s*[A-Za-z_]")),
    "settings": ("an assignment to Settings (the settings controllers change preferences)",
                 re.compile(r"(?<![\w.])Settings\.\w+(?:" + ASSIGNED + r")|(?:\+\+|--)\s*Settings\.")),
    "theme": ("an assignment to Theme (the settings controllers change the appearance preferences)",
              re.compile(r"(?<![\w.])Theme\.\w+(?:" + ASSIGNED + r")|(?:\+\+|--)\s*Theme\.")),
    # Also through the module's alias ("import QtQuick.Controls as QQC": QQC.ToolTip.text).
    "tooltip": ("the attached ToolTip (a PlainToolTip shows plain text)",
                re.compile(r"(?<![\w.])(?:[A-Z]\w*\.)?ToolTip\.\w+")),
    # Set in a binding or assigned in a handler, on the popup itself or through its id; an attached
    # property of that name (Overlay.modal, AccessibleSheet.modal) is another thing.
    "modal": (MODAL_REASON, re.compile(r"(?<![\w.])(?:[a-z]\w*\.)?modal\s*(?::|=(?!=))\s*(?!false\b)\S")),
    # Every button of the window presses on Return and Enter already (ButtonKeys): a button's own
    # handler for them is a copy of that rule; a field's Return that presses another button is not.
    # Qt drops a later call of a view's own function once the view is gone; a closure it calls
    # anyway, reading ids its view no longer has.
    "latercall": ("a closure given to Qt.callLater (call a function of the object it acts for, which Qt skips"
                  " once that object is gone)",
                  re.compile(r"Qt\.callLater\s*\(\s*(?:function\b|\(?[\w\s,]*\)?\s*=>)")),
    "returnpress": ("Return or Enter made to click a button (every button presses on them as on Space)",
                    re.compile(r"Keys\.on(?:Return|Enter)Pressed\s*:\s*clicked\s*\(\s*\)")),
}

STRING = re.compile(r"\"(?:\\.|[^\"\\])*\"|'(?:\\.|[^'\\])*'")
HEX_COLOUR = re.compile(r"#[0-9A-Fa-f]{3,8}")
# Where a statement sets a colour: a colour property, a property declared as one, or an
# animation's end points. A colour name anywhere in it (a conditional's branch too) is a literal.
COLOUR_SETTING = re.compile(r"(?i:color)\s*(?::|=(?!=))|\bproperty\s+color\b|^\s*(?:to|from)\s*:")
# The colour names Qt reads (SVG's), but for transparent.
COLOUR_NAMES = set("""
aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue blueviolet brown
burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan darkblue darkcyan
darkgoldenrod darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen darkorange darkorchid
darkred darksalmon darkseagreen darkslateblue darkslategray darkslategrey darkturquoise darkviolet
deeppink deepskyblue dimgray dimgrey dodgerblue firebrick floralwhite forestgreen fuchsia gainsboro
ghostwhite gold goldenrod gray grey green greenyellow honeydew hotpink indianred indigo ivory khaki
lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral lightcyan lightgoldenrodyellow
lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen lightskyblue lightslategray
lightslategrey lightsteelblue lightyellow lime limegreen linen magenta maroon mediumaquamarine
mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue mediumspringgreen
mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin navajowhite navy oldlace
olive olivedrab orange orangered orchid palegoldenrod palegreen paleturquoise palevioletred
papayawhip peachpuff peru pink plum powderblue purple red rosybrown royalblue saddlebrown salmon
sandybrown seagreen seashell sienna silver skyblue slateblue slategray slategrey snow springgreen
steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke yellow yellowgreen
""".split())


def colour_literal(statement):
    """Whether the statement holds a colour literal: a string that is a colour by its hex digits
    anywhere, or by its name where the statement sets a colour."""
    setting = COLOUR_SETTING.search(without_strings(statement))
    for found in STRING.finditer(statement):
        text = found.group()[1:-1]
        if HEX_COLOUR.fullmatch(text) or (setting and text.lower() in COLOUR_NAMES):
            return True
    return False


# Statements that may break one rule, as (file, rule, the whole statement, reason); for the rules of
# an object, the statement is the square frame's side given the literal ("frame") or the model of a
# Repeater in a layout ("repeater"). An exception lifts that rule from a statement written exactly
# so (a declaration's type aside); the statement's other rules, and the rule in every other
# statement, still hold.
EXCEPTIONS = [
    ("app/qml/Calendar/CalendarAgendaView.qml", "sized", "anchors.topMargin: 80",
     "the empty agenda's message is drawn a fixed 80 below the top of the list, a place no spacing token names"),
    ("app/qml/Focus/GroveGardenView.qml", "sized", "topMargin: 56", "the sky the first row of plants grows under"),
    ("app/qml/Settings/SettingsAppearanceTab.qml", "sized", "font.pixelSize: 11",
     "the small A before the text-size slider: a mark for its small end, drawn at 11 whatever the text size"),
    ("app/qml/Settings/SettingsAppearanceTab.qml", "sized", "font.pixelSize: 18",
     "the large A after the text-size slider: a mark for its large end, drawn at 18 whatever the text size"),
    ("app/qml/Sidebar/SidebarTodayIcon.qml", "sized", "font.pixelSize: 8",
     "the day drawn inside the Today icon, part of its glyph"),
    ("app/qml/Account/AccountAvatar.qml", "sized", "font.pixelSize: Math.round(avatar.size * 0.4)",
     "an avatar's initials fill its circle, whatever size the circle is"),
    ("app/qml/Onboarding/OnboardingSheet.qml", "sized", "font.pixelSize: parent.height * 0.6",
     "a glyph that fills its badge, whatever size the badge is"),
    ("app/qml/Components/StyledDialog.qml", "modal", "modal: true", "the base every sheet and alert is rooted at"),
    ("app/qml/Components/CapsuleButton.qml", "symbol", "size: Math.round(button.font.pixelSize * 0.9)",
     "a capsule's symbol follows its label a little smaller, at whatever type size the button is given"),
    ("app/qml/Tasks/TaskCheckCircle.qml", "symbol",
     "size: Math.floor((check.isCompleted ? 0.55 : check.blocked ? 0.45 : 0.5) * check.size)",
     "the mark drawn inside the check circle keeps its proportion to the circle, whatever size the circle is"),
    ("app/qml/Onboarding/OnboardingGradientBackdrop.qml", "sized", "discRadius: modelData.size / 2 + 80",
     "the soft rim the backdrop's art draws around each disc"),
    ("app/qml/Shell/StoreFailureWindow.qml", "sized", "font.pointSize: Qt.application.font.pointSize * 1.3",
     "the window shown when the store can't open runs before Theme exists: its heading follows the desktop's text"),
    ("app/qml/Shell/StoreFailureWindow.qml", "sized", "anchors.margins: 24",
     "the window shown when the store can't open runs before Theme exists, on the standard controls"),
    ("app/qml/Shell/StoreFailureWindow.qml", "sized", "spacing: 12",
     "the window shown when the store can't open runs before Theme exists, on the standard controls"),
    ("app/qml/Shell/StoreFailureWindow.qml", "sized", "spacing: 8",
     "the window shown when the store can't open runs before Theme exists, on the standard controls"),
]

# Square frames drawn at a size of their own, by the statement of the side given the literal: a
# picture or a mark made for that size, or a frame no token's role fits.
PICTURE = "a picture drawn for that size"
WIDGET_MARK = "the desktop widgets' marks and dots, each sized for its widget's type"
CHOSEN_RING = "the colour swatch inside the ring that marks the chosen one"
EDITOR_TILE = "the editor's preview of the chosen symbol and colour"
EXCEPTIONS += [
    ("app/qml/AboutDialog.qml", "frame", "Layout.preferredWidth: 72", "the application's icon heading the about box"),
    ("app/qml/Account/AccountSyncStatusDot.qml", "frame", "implicitWidth: 13",
     "the sync state's dot, which the ring around it fills"),
    ("app/qml/Account/AccountSyncStatusDot.qml", "frame", "width: 13",
     "the ring that turns around the sync state's dot"),
    ("app/qml/Account/PartnerInviteCard.qml", "frame", "Layout.preferredWidth: 44",
     "the symbol badge heading the invitation"),
    ("app/qml/Calendar/CalendarMiniMonth.qml", "frame", "width: 3",
     "the busy mark under a day's number in a small month"),
    ("app/qml/Calendar/ExternalEventPopover.qml", "frame", "implicitWidth: 10",
     "the event's colour beside its title field"),
    ("app/qml/Focus/GroveAchievementCell.qml", "frame", "Layout.preferredWidth: 32", "an achievement's badge"),
    ("app/qml/Focus/GroveGardenView.qml", "frame", "Layout.preferredWidth: 56", PICTURE),
    ("app/qml/Focus/GroveGoalCard.qml", "frame", "Layout.preferredWidth: 64", "the ring of the day's focus goal"),
    ("app/qml/Focus/GroveHills.qml", "frame", "width: 38", PICTURE),
    ("app/qml/Focus/GroveMiniTimerWindow.qml", "frame", "implicitWidth: 46",
     "the ring of the small timer window, around its plant"),
    ("app/qml/Focus/GroveMiniTimerWindow.qml", "frame", "width: 30", PICTURE),
    ("app/qml/Focus/GrovePointsToast.qml", "frame", "width: 22", PICTURE),
    ("app/qml/Focus/GroveShopSheet.qml", "frame", "width: 44", PICTURE),
    ("app/qml/Focus/GroveTimerRing.qml", "frame", "implicitWidth: 300", "the focus timer's ring, the page's centre"),
    ("app/qml/Focus/GroveTimerRing.qml", "frame", "Layout.preferredWidth: 132", PICTURE),
    ("app/qml/Habits/HabitDayDot.qml", "frame", "width: 20", "a day of the habit's week strip"),
    ("app/qml/Habits/HabitDetailPanel.qml", "frame", "implicitWidth: 60", "the habit's symbol heading its page"),
    ("app/qml/Habits/HabitEditSheet.qml", "frame", "implicitWidth: 52", EDITOR_TILE),
    ("app/qml/Habits/HabitEditSheet.qml", "frame", "width: 32", CHOSEN_RING),
    ("app/qml/Habits/HabitEditSheet.qml", "frame", "width: 26", CHOSEN_RING),
    ("app/qml/Habits/HabitHistoryList.qml", "frame", "implicitWidth: 25",
     "the mark of a day done or missed in the history"),
    ("app/qml/Habits/HabitListRow.qml", "frame", "implicitWidth: 34", "the habit's symbol leading its row"),
    ("app/qml/Habits/HabitsView.qml", "frame", "implicitWidth: 96", "the symbol over the empty habits page's message"),
    ("app/qml/Matrix/MatrixTaskEditor.qml", "frame", "implicitWidth: 24", "the steppers beside the task's day"),
    ("app/qml/Search/SearchResultRow.qml", "frame", "implicitWidth: 24", "the column of a result's check or symbol"),
    ("app/qml/Settings/SettingsAboutTab.qml", "frame", "Layout.preferredWidth: 72",
     "the application's icon heading the about tab"),
    ("app/qml/Sidebar/SidebarColorSwatches.qml", "frame", "width: 24", CHOSEN_RING),
    ("app/qml/Sidebar/SidebarListEditor.qml", "frame", "implicitWidth: 36", EDITOR_TILE),
    ("app/qml/Sidebar/SidebarTagEditor.qml", "frame", "implicitWidth: 36", EDITOR_TILE),
    ("app/qml/Tasks/QuickAddChip.qml", "frame", "implicitWidth: 14", "the remove button inside a chip"),
    ("app/qml/Tasks/TaskBoardView.qml", "frame", "width: 8", "the colour of a board's column beside its title"),
    ("app/qml/Tray/TrayProgressRing.qml", "frame", "implicitWidth: 50", "the tray panel's ring of the day's progress"),
    ("app/qml/Tray/TraySummaryStat.qml", "frame", "implicitWidth: 26",
     "the symbol of a figure in the tray panel's summary"),
    ("widgets/qml/FocusWidgetView.qml", "frame", "implicitWidth: 14", WIDGET_MARK),
    ("widgets/qml/HabitsWidgetView.qml", "frame", "implicitWidth: 22", WIDGET_MARK),
    ("widgets/qml/TodayWidgetView.qml", "frame", "implicitWidth: 10", WIDGET_MARK),
    ("widgets/qml/TodayWidgetView.qml", "frame", "implicitWidth: 15", WIDGET_MARK),
    ("widgets/qml/TodayWidgetView.qml", "frame", "implicitWidth: 16", WIDGET_MARK),
    ("widgets/qml/UpcomingWidgetView.qml", "frame", "implicitWidth: 15", WIDGET_MARK),
]

LAYOUTS = {"RowLayout", "ColumnLayout", "GridLayout"}
OBJECT = re.compile(r"^\s*(?:component\s+\w+\s*:\s*)?(?:[\w.]+\s*:\s*)?(?P<type>[A-Z][\w.]*)\s*\{")
PROPERTY = re.compile(r"^\s*(?P<name>[a-z][\w.]*|Layout\.\w+)\s*:")
FIXED_MODEL = re.compile(r"^\s*model\s*:\s*\d+\s*$")

# Repeaters that may stand directly in a layout, by their model's statement: their rows never
# change, or no resize of the window reaches the layout they stand in.
SETTINGS_SHEET = "the settings sheet keeps its size (560 high, its width fixed from the window's smallest up)"
FIXED_SHEET = "a sheet of fixed width whose height stops growing below the window's smallest height"
TRAY_PANEL = "the tray panel is a frameless window sized by its content, which no resize of the main window reaches"
EXCEPTIONS += [
    ("app/qml/Calendar/CalendarMonthView.qml", "repeater", "model: controller.weekdaySymbols",
     "the fixed names of the week's days"),
    ("app/qml/Calendar/CalendarWeekRow.qml", "repeater", "model: row.days.length",
     "a week's seven days: the count stays as the grid hands the row another week, so its cells stay"),
    ("app/qml/Detail/TaskDetailDatePopover.qml", "repeater", "model: popover.dates.reminderChoices",
     "a popover sized by its content, which no resize of the window reaches"),
    ("app/qml/Focus/GroveShopSheet.qml", "repeater", "model: shop.species", FIXED_SHEET),
    ("app/qml/Focus/GroveShopSheet.qml", "repeater", "model: shop.scenes", FIXED_SHEET),
    ("app/qml/Habits/HabitEditSheet.qml", "repeater", "model: sheet.editor.iconChoices.length",
     "a fixed list of symbols"),
    ("app/qml/Habits/HabitEditSheet.qml", "repeater", "model: sheet.editor.palette.length",
     "a fixed number of colours"),
    ("app/qml/Habits/HabitEditSheet.qml", "repeater", "model: sheet.editor.weekdayCells.length",
     "the seven days of a week"),
    ("app/qml/Habits/HabitTrendCard.qml", "repeater", "model: [", "a fixed legend of two entries"),
    ("app/qml/Integrations/CalendarAccountCard.qml", "repeater", "model: card.model.calendars", SETTINGS_SHEET),
    ("app/qml/Integrations/CalendarIntegrationsPane.qml", "repeater", "model: pane.controller.accounts",
     SETTINGS_SHEET),
    ("app/qml/Integrations/CalendarRow.qml", "repeater",
     "model: row.modelData.showsProblemFiles ? row.modelData.problemFiles : []", SETTINGS_SHEET),
    ("app/qml/Matrix/EisenhowerView.qml", "repeater", "model: matrixController.quadrants",
     "the four quadrants, set once as the matrix opens"),
    ("app/qml/Onboarding/OnboardingSheet.qml", "repeater", "model: flow.useCases.length",
     "a fixed number of use cases"),
    ("app/qml/Onboarding/OnboardingSheet.qml", "repeater", "model: flow.summaryLines", FIXED_SHEET),
    ("app/qml/Search/SearchOverlay.qml", "repeater", "model: search.keyHints", "a fixed list of key hints"),
    ("app/qml/Settings/SettingsAboutTab.qml", "repeater", "model: tab.about.links", "a fixed list of links"),
    ("app/qml/Settings/SettingsAppearanceTab.qml", "repeater", "model: tab.appearance.accentChoices", SETTINGS_SHEET),
    ("app/qml/Settings/SettingsAppearanceTab.qml", "repeater", "model: tab.appearance.themeChoices", SETTINGS_SHEET),
    ("app/qml/Settings/SettingsPrivacyTab.qml", "repeater", "model: privacy.visibilityLines", SETTINGS_SHEET),
    ("app/qml/Settings/SettingsView.qml", "repeater", "model: SettingsSheet.tabs", SETTINGS_SHEET),
    ("app/qml/Sidebar/SidebarScopeBar.qml", "repeater", "model: Sidebar.scopeChoices",
     "the sidebar keeps its width as the window resizes (the list beside it takes the change)"),
    ("app/qml/Tray/TrayHabitsTab.qml", "repeater", "model: tab.controller.rows", TRAY_PANEL),
    ("app/qml/Tray/TrayPanelContent.qml", "repeater", "model: TrayPanel.tabs", TRAY_PANEL),
]


# A string (which ends at its line's end when its quote stays open) or a comment, in the order
# they start, so that a comment's marks inside a string and quotes inside a comment are neither.
STRING_OR_COMMENT = re.compile(r"\"(?:\\.|[^\"\\\n])*\"?|'(?:\\.|[^'\\\n])*'?|//[^\n]*|/\*(?:[^*]|\*(?!/))*(?:\*/)?")


def without_comments(text):
    """The file's text with its // and /* */ comments outside strings blanked, lines kept."""
    return STRING_OR_COMMENT.sub(
        lambda found: re.sub(r"[^\n]", " ", found.group()) if found.group().startswith("/") else found.group(), text)


def without_strings(code):
    return STRING.sub('""', code)


def statements(code):
    """The statements of a line's code, split at semicolons and braces outside its strings."""
    # The strings masked to the same length, so that a split found there cuts the code alike.
    masked = STRING.sub(lambda found: "_" * len(found.group()), code)
    cuts = [-1] + [index for index, char in enumerate(masked) if char in ";{}"] + [len(code)]
    return [code[start + 1:end].strip() for start, end in zip(cuts, cuts[1:])]


DECLARATION = re.compile(r"^(?:readonly\s+)?property\s+\w+\s+")


def excepted(path, rule, statement):
    """Whether an exception lifts the rule from the statement: looked up by file, rule and text
    together, so that it lifts no other rule and holds in no other file."""
    return (path, rule, DECLARATION.sub("", statement)) in {(file, ruled, text) for file, ruled, text, _ in EXCEPTIONS}


def literal_in(value, allowed=LITERALS_ALLOWED):
    """The first literal in a size's value that is off the scale, or None."""
    for number in NUMBER.findall(HALF.sub("", value)):
        if number not in allowed:
            return number
    return None


# A symbol's size is a size of the scale itself: a token one pixel larger is off it too.
SYMBOL_LITERALS_ALLOWED = {"0"}


def sized_literal(code):
    """A spacing, margin, padding, radius or font size in the statement given by a literal off
    the scale, or a size property holding one, or None."""
    for pattern in (SIZED, SIZE_PROPERTY):
        for match in pattern.finditer(code):
            number = literal_in(match.group("value"))
            if number:
                return f"{match.group('name')}: {number}"
    return None


def symbol_size_literal(code):
    """A symbol size set or declared with a literal in the statement ("symbolSize: 13"), or None."""
    for match in SYMBOL_SIZE.finditer(code):
        number = literal_in(match.group("value"), SYMBOL_LITERALS_ALLOWED)
        if number:
            return f"{match.group('name')}: {number}"
    return None


def padding_literal(code):
    """A literal padding an implicit size adds to its content's ("+ 12"), or None."""
    for match in IMPLICIT_SIZE.finditer(code):
        for padding in PADDING.finditer(match.group("value")):
            if padding.group("number") not in LITERALS_ALLOWED:
                return f"{match.group('name')}: {padding.group('sign')} {padding.group('number')}"
    return None


def objects(code_lines):
    """Each object the file declares: its type, its line, the type of the object it stands in and
    the properties it sets itself, by name, each as its line's number and code."""
    found = []
    stack = []
    for number, line in enumerate(code_lines, start=1):
        code = without_strings(line)
        declared = OBJECT.match(code)
        if stack and stack[-1] is not None:
            setting = PROPERTY.match(code)
            if setting:
                stack[-1]["properties"].setdefault(setting.group("name"), (number, line.strip()))
        if declared:
            parents = [frame for frame in stack if frame is not None]
            frame = {"type": declared.group("type"), "line": number,
                     "parent": parents[-1]["type"] if parents else None, "properties": {}}
            found.append(frame)
            stack.append(frame)
            code = code[declared.end():]
            # An object on one line sets its properties there: "ListView { model: 3; currentIndex: -1 }".
            for segment in code.split("}")[0].split(";"):
                setting = PROPERTY.match(segment)
                if setting:
                    frame["properties"].setdefault(setting.group("name"), (number, segment.strip()))
        for char in code:
            if char == "{":
                stack.append(None)
            elif char == "}" and stack:
                stack.pop()
    return found


# The two sides of a frame, as an object sets them.
FRAME_SIDES = (("width", "height"), ("implicitWidth", "implicitHeight"),
               ("Layout.preferredWidth", "Layout.preferredHeight"), ("Layout.minimumWidth", "Layout.minimumHeight"),
               ("Layout.maximumWidth", "Layout.maximumHeight"))
LITERAL_SIDE = re.compile(r"^-?\d+(?:\.\d+)?$")
FRAME_REASON = "a square frame off the Theme scale (a frame token, or a size of its own listed in scripts/check-qml.py)"


def frame_side(properties, name):
    """The value an object gives one side of its frame, or None."""
    if name not in properties:
        return None
    statement = statements(properties[name][1])[0]
    return statement.split(":", 1)[1].strip() if ":" in statement else None


def square_literals(properties):
    """The line, the size and the side's statement of each square frame the object sets by a
    literal: both sides, or one side and the other bound to it."""
    found = []
    for width, height in FRAME_SIDES:
        sides = {width: frame_side(properties, width), height: frame_side(properties, height)}
        for side, other in ((width, height), (height, width)):
            value, mirror = sides[side], sides[other]
            if value and LITERAL_SIDE.match(value) and value not in LITERALS_ALLOWED and mirror in (value, side):
                found.append((properties[side][0], value, statements(properties[side][1])[0]))
                break
    return found


def object_failures(relative, lines, code_lines):
    failures = []
    for item in objects(code_lines):
        where = f"{relative}:{item['line']}: {lines[item['line'] - 1].strip()}"
        properties = item["properties"]
        if item["type"] == "ListView" and "currentIndex" not in properties:
            failures.append(f"{where}    <- a ListView that doesn't state its current row (a PlainListView has none)")
        if item["type"] == "Repeater" and item["parent"] in LAYOUTS:
            _, model = properties.get("model", (0, ""))
            if FIXED_MODEL.match(model) or excepted(relative, "repeater", statements(model)[0]):
                continue
            failures.append(f"{where}    <- a Repeater whose model can change directly in a {item['parent']}")
        # A Drawer is modal unless it says otherwise.
        if item["type"] == "Drawer" and "modal" not in properties:
            failures.append(f"{where}    <- {MODAL_REASON}")
        for number, size, statement in square_literals(properties):
            if not excepted(relative, "frame", statement):
                failures.append(f"{relative}:{number}: {lines[number - 1].strip()}    <- {size} by {size}: {FRAME_REASON}")
        if item["type"] in SYMBOLS and "size" in properties:
            number, text = properties["size"]
            statement = statements(text)[0]
            value = statement.split(":", 1)[1] if ":" in statement else ""
            literal = literal_in(without_strings(value), SYMBOL_LITERALS_ALLOWED)
            if literal and not excepted(relative, "symbol", statement):
                failures.append(f"{relative}:{number}: {lines[number - 1].strip()}    <- size: {literal}: {SYMBOL_REASON}")
    return failures


def statement_failures(relative, statement):
    """The reasons a statement breaks the line rules, each rule's exception aside."""
    code = without_strings(statement)
    found = []
    for rule, (reason, pattern) in RULES.items():
        broken = pattern.search(code) or (rule == "colour" and colour_literal(statement))
        if broken:
            found.append((rule, reason))
    for rule, finder, reason in (("sized", sized_literal, "a literal off the Theme scale"),
                                 ("symbol", symbol_size_literal, SYMBOL_REASON),
                                 ("padding", padding_literal, "a padding off the spacing scale")):
        literal = finder(code)
        if literal:
            found.append((rule, f"{literal}: {reason}"))
    return [reason for rule, reason in found if not excepted(relative, rule, statement)]


def line_failures(relative, lines, code_lines):
    failures = []
    for number, (line, code) in enumerate(zip(lines, code_lines), start=1):
        reasons = []
        for statement in statements(code):
            reasons.extend(reason for reason in statement_failures(relative, statement) if reason not in reasons)
        failures.extend(f"{relative}:{number}: {line.strip()}    <- {reason}" for reason in reasons)
    return failures


def check(root):
    failures = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*.qml")):
            relative = path.relative_to(root).as_posix()
            text = path.read_text(encoding="utf-8")
            lines = text.splitlines()
            code_lines = without_comments(text).splitlines()
            failures.extend(object_failures(relative, lines, code_lines))
            failures.extend(line_failures(relative, lines, code_lines))
    return failures


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
    failures = check(root)
    for failure in failures:
        print(failure)
    if failures:
        print("QML takes colours, shades, type and symbol sizes, square frames, spacing, paddings and radii from Theme,"
              " changes preferences through the settings controllers, shows tooltips with PlainToolTip, roots sheets at"
              " StyledDialog, leaves Return on buttons to the window, stands repeated rows in a positioner, states each"
              " ListView's current row and gives Qt.callLater no closure.",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
