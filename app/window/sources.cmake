# The main windows, their commands and rail controllers, whether the keyboard is in use, what Return
# and a screen reader's actions on a button do and the text of the fields it reads, sheets as a
# screen reader meets them, the focus kept inside sheets, the tray icon, the file chooser's theme,
# Qt's own file dialogs (their colours, wheel and typed name), when QML functions are compiled and
# what a click on a notification opens.
target_sources(quorvale_app PRIVATE
    window/accessibleattached.cpp window/accessibleattached.h
    window/accessiblebuttonactions.cpp window/accessiblebuttonactions.h
    window/accessiblefocus.cpp window/accessiblefocus.h
    window/accessiblenoticeitem.cpp window/accessiblenoticeitem.h
    window/accessiblequicknode.cpp window/accessiblequicknode.h
    window/accessiblesheet.cpp window/accessiblesheet.h
    window/accessiblesheetnode.cpp window/accessiblesheetnode.h
    window/accessibletextfield.cpp window/accessibletextfield.h
    window/accessibleupdatefilter.cpp window/accessibleupdatefilter.h
    window/accessiblewindowfocus.cpp window/accessiblewindowfocus.h
    window/accessiblewindownode.cpp window/accessiblewindownode.h
    window/accessiblevalue.cpp window/accessiblevalue.h
    window/activitybadge.cpp window/activitybadge.h
    window/appcommands.cpp window/appcommands.h
    window/attachedkeyfilter.cpp window/attachedkeyfilter.h
    window/buttonkeys.cpp window/buttonkeys.h
    window/drawndialogs.cpp window/drawndialogs.h
    window/drawnfiledialog.cpp window/drawnfiledialog.h
    window/focustrap.cpp window/focustrap.h
    window/hiddenshortcutfilter.cpp window/hiddenshortcutfilter.h
    window/keyboarduse.cpp window/keyboarduse.h
    window/mainwindows.cpp window/mainwindows.h
    window/plaintooltip.cpp window/plaintooltip.h
    window/portalfilechooser.cpp window/portalfilechooser.h
    window/remindernavigator.cpp window/remindernavigator.h
    window/saveastyped.cpp window/saveastyped.h
    window/scriptcompilation.h
    window/sectionlistmodel.cpp window/sectionlistmodel.h
    window/sectionrefresh.cpp window/sectionrefresh.h
    window/statusnotifierhost.cpp window/statusnotifierhost.h
    window/syncstatusdotcontroller.cpp window/syncstatusdotcontroller.h
    window/syncstatustext.cpp window/syncstatustext.h
    window/trayicon.cpp window/trayicon.h
    window/windowactivation.cpp window/windowactivation.h
    window/windowgeometry.cpp window/windowgeometry.h
    window/windowpreload.cpp window/windowpreload.h
    window/windowrendering.cpp window/windowrendering.h
    window/xembedtray.cpp window/xembedtray.h
)
