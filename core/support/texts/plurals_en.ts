<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>GroveAchievementsController</name>
    <message numerus="yes">
        <source>token(s)</source>
        <translation>
            <numerusform>token</numerusform>
            <numerusform>tokens</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GroveStatsController</name>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n session(s)</source>
        <translation>
            <numerusform>%n session</numerusform>
            <numerusform>%n sessions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GroveGardenController</name>
    <message numerus="yes">
        <source>%n plant(s)</source>
        <translation>
            <numerusform>%n plant</numerusform>
            <numerusform>%n plants</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskListController</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n completed task(s)</source>
        <translation>
            <numerusform>%n completed task</numerusform>
            <numerusform>%n completed tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>IntegrationsController</name>
    <message numerus="yes">
        <source>%n calendar(s)</source>
        <translation>
            <numerusform>%n calendar</numerusform>
            <numerusform>%n calendars</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) could not be read</source>
        <translation>
            <numerusform>%n file could not be read</numerusform>
            <numerusform>%n files could not be read</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TaskSpokenText</name>
    <message numerus="yes">
        <source>Blocked by %n task(s)</source>
        <translation>
            <numerusform>Blocked by %n task</numerusform>
            <numerusform>Blocked by %n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>EisenhowerController</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrayFocusController</name>
    <message numerus="yes">
        <source>session(s)</source>
        <translation>
            <numerusform>session</numerusform>
            <numerusform>sessions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HabitTexts</name>
    <message numerus="yes">
        <source>goal %n day(s)/week</source>
        <translation>
            <numerusform>goal %n day/week</numerusform>
            <numerusform>goal %n days/week</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Goal: %n day(s)/week</source>
        <translation>
            <numerusform>Goal: %n day/week</numerusform>
            <numerusform>Goal: %n days/week</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HabitEditController</name>
    <message numerus="yes">
        <source>%n day(s) a week</source>
        <translation>
            <numerusform>%n day a week</numerusform>
            <numerusform>%n days a week</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A week succeeds at %n complete day(s). Streaks count in weeks.</source>
        <translation>
            <numerusform>A week succeeds at %n complete day. Streaks count in weeks.</numerusform>
            <numerusform>A week succeeds at %n complete days. Streaks count in weeks.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HabitDetailController</name>
    <message numerus="yes">
        <source>consecutive week(s) on goal</source>
        <translation>
            <numerusform>consecutive week on goal</numerusform>
            <numerusform>consecutive weeks on goal</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>day(s)</source>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>week(s) in a row</source>
        <translation>
            <numerusform>week in a row</numerusform>
            <numerusform>weeks in a row</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>day(s) in a row</source>
        <translation>
            <numerusform>day in a row</numerusform>
            <numerusform>days in a row</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>last %n scheduled day(s)</source>
        <translation>
            <numerusform>last %n scheduled day</numerusform>
            <numerusform>last %n scheduled days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HabitMetrics</name>
    <message numerus="yes">
        <source>wk(s)</source>
        <translation>
            <numerusform>wk</numerusform>
            <numerusform>wks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>day(s)</source>
        <translation>
            <numerusform>day</numerusform>
            <numerusform>days</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecurrenceRule</name>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n week(s)</source>
        <translation>
            <numerusform>Every week</numerusform>
            <numerusform>Every %n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n month(s)</source>
        <translation>
            <numerusform>Every month</numerusform>
            <numerusform>Every %n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n year(s)</source>
        <translation>
            <numerusform>Every year</numerusform>
            <numerusform>Every %n years</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FocusWidgetController</name>
    <message numerus="yes">
        <source>%n session(s)</source>
        <translation>
            <numerusform>%n session</numerusform>
            <numerusform>%n sessions</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SettingsDataController</name>
    <message numerus="yes">
        <source>%n item(s)</source>
        <translation>
            <numerusform>%n item</numerusform>
            <numerusform>%n items</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) in the file lacked what Quorvale needs to add it and was/were left out.</source>
        <translation>
            <numerusform>%n item in the file lacked what Quorvale needs to add it and was left out.</numerusform>
            <numerusform>%n items in the file lacked what Quorvale needs to add them and were left out.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) already matched the file.</source>
        <translation>
            <numerusform>%n item already matched the file.</numerusform>
            <numerusform>%n items already matched the file.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Added %1 and updated %2 item(s).</source>
        <translation>
            <numerusform>Added %1 and updated %2 item.</numerusform>
            <numerusform>Added %1 and updated %2 items.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n name(s) or note(s) longer than Quorvale keeps was/were shortened.</source>
        <translation>
            <numerusform>%n name or note longer than Quorvale keeps was shortened.</numerusform>
            <numerusform>%n names or notes longer than Quorvale keeps were shortened.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatePopoverController</name>
    <message numerus="yes">
        <source>Every %n day(s)</source>
        <translation>
            <numerusform>Every %n day</numerusform>
            <numerusform>Every %n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n week(s)</source>
        <translation>
            <numerusform>Every %n week</numerusform>
            <numerusform>Every %n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n month(s)</source>
        <translation>
            <numerusform>Every %n month</numerusform>
            <numerusform>Every %n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Every %n year(s)</source>
        <translation>
            <numerusform>Every %n year</numerusform>
            <numerusform>Every %n years</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RelativeTime</name>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s)</source>
        <translation>
            <numerusform>%n hour</numerusform>
            <numerusform>%n hours</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s)</source>
        <translation>
            <numerusform>%n day</numerusform>
            <numerusform>%n days</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n week(s)</source>
        <translation>
            <numerusform>%n week</numerusform>
            <numerusform>%n weeks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n month(s)</source>
        <translation>
            <numerusform>%n month</numerusform>
            <numerusform>%n months</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n year(s)</source>
        <translation>
            <numerusform>%n year</numerusform>
            <numerusform>%n years</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SearchResultRow</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PrivacyTabController</name>
    <message numerus="yes">
        <source>%n open task(s)</source>
        <translation>
            <numerusform>%n open task</numerusform>
            <numerusform>%n open tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n list(s)</source>
        <translation>
            <numerusform>%n list</numerusform>
            <numerusform>%n lists</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n habit(s)</source>
        <translation>
            <numerusform>%n habit</numerusform>
            <numerusform>%n habits</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarMonthCellController</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n event(s)</source>
        <translation>
            <numerusform>%n event</numerusform>
            <numerusform>%n events</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SidebarModel</name>
    <message numerus="yes">
        <source>%n task(s)</source>
        <translation>
            <numerusform>%n task</numerusform>
            <numerusform>%n tasks</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CalendarDayController</name>
    <message numerus="yes">
        <source>%n more all-day item(s): show the day in the agenda</source>
        <translation>
            <numerusform>%n more all-day item: show the day in the agenda</numerusform>
            <numerusform>%n more all-day items: show the day in the agenda</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SyncEngine</name>
    <message numerus="yes">
        <source>%1 and %n more record(s) are too large to sync (over 1 MB each) and stay on this computer.</source>
        <translation>
            <numerusform>%1 and %n more record are too large to sync (over 1 MB each) and stay on this computer.</numerusform>
            <numerusform>%1 and %n more records are too large to sync (over 1 MB each) and stay on this computer.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more change(s) were larger than Quorvale takes and were skipped; the rest was taken.</source>
        <translation>
            <numerusform>%1 and %n more change were larger than Quorvale takes and were skipped; the rest was taken.</numerusform>
            <numerusform>%1 and %n more changes were larger than Quorvale takes and were skipped; the rest was taken.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PartnerHoldings</name>
    <message numerus="yes">
        <source>%n item(s) they shared left this computer</source>
        <translation>
            <numerusform>%n item they shared left this computer</numerusform>
            <numerusform>%n items they shared left this computer</numerusform>
        </translation>
    </message>
</context>
</TS>
