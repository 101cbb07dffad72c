# Install rules: both programs, the sound plugin, the menu and login entries, the icon and the
# AppStream metadata, in the places GNUInstallDirs names. `make install` installs into the user's
# prefix through them; CPack packs the same files into a .deb.
include(GNUInstallDirs)

set(QUORVALE_APP_ID com.dorvinhalt.quorvale)
# Login entries go where the session reads them: /etc/xdg/autostart for a system install, the
# user's ~/.config/autostart for `make install`. A relative folder is taken below the prefix.
if(CMAKE_INSTALL_FULL_SYSCONFDIR STREQUAL "/etc")
    set(autostart_default /etc/xdg/autostart)
else()
    set(autostart_default ${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart)
endif()
set(QUORVALE_AUTOSTART_DIR ${autostart_default} CACHE PATH "Where the login entries are installed")

install(TARGETS quorvale quorvale-widgets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorvale_sound LIBRARY DESTINATION ${QUORVALE_PLUGIN_DIR})

set(desktop_dir ${PROJECT_SOURCE_DIR}/app/desktop)
install(FILES ${desktop_dir}/${QUORVALE_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
install(FILES ${desktop_dir}/${QUORVALE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)

# The Exec keys name the installed programs, so the entries are written at install time, when
# the prefix (also one given to `cmake --install --prefix`) is known.
set(entries
    "app/desktop/${QUORVALE_APP_ID}.desktop.in|quorvale|applications|${QUORVALE_APP_ID}.desktop"
    "app/desktop/${QUORVALE_APP_ID}-autostart.desktop.in|quorvale|autostart|${QUORVALE_APP_ID}.desktop"
    "widgets/desktop/${QUORVALE_APP_ID}.widgets.desktop.in|quorvale-widgets|applications|${QUORVALE_APP_ID}.widgets.desktop"
    "widgets/desktop/${QUORVALE_APP_ID}.widgets-autostart.desktop.in|quorvale-widgets|autostart|${QUORVALE_APP_ID}.widgets.desktop")
install(CODE "
    include(\"${PROJECT_SOURCE_DIR}/cmake/QuorvaleDesktopEntry.cmake\")
    set(bindir \"${CMAKE_INSTALL_BINDIR}\")
    if(NOT IS_ABSOLUTE \"\${bindir}\")
        set(bindir \"\${CMAKE_INSTALL_PREFIX}/\${bindir}\")
    endif()
    set(autostart \"${QUORVALE_AUTOSTART_DIR}\")
    if(NOT IS_ABSOLUTE \"\${autostart}\")
        set(autostart \"\${CMAKE_INSTALL_PREFIX}/\${autostart}\")
    endif()
    set(folders_applications \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    set(folders_autostart \"\${autostart}\")
    set(staging \"${CMAKE_CURRENT_BINARY_DIR}/desktop-entries\")
    foreach(entry ${entries})
        string(REPLACE \"|\" \";\" fields \"\${entry}\")
        list(GET fields 0 template)
        list(GET fields 1 program)
        list(GET fields 2 kind)
        list(GET fields 3 name)
        file(MAKE_DIRECTORY \"\${staging}/\${kind}\")
        quorvale_write_desktop_entry(\"${PROJECT_SOURCE_DIR}/\${template}\" \"\${bindir}/\${program}\"
            \"\${staging}/\${kind}/\${name}\")
        file(INSTALL \"\${staging}/\${kind}/\${name}\" DESTINATION \"\${folders_\${kind}}\")
    endforeach()
" COMPONENT desktop)

set(CPACK_PACKAGE_NAME quorvale)
set(CPACK_PACKAGE_VENDOR "Dorvinhalt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tasks, calendar, habits and a focus timer in one window")
set(CPACK_PACKAGE_CONTACT "Quorvale developers <quorvale@dorvinhalt.invalid>")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time, which no shared-library dependency names: QML modules, the
# SVG image plugin and the symbol font.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qt-labs-qmlmodels, libqt6svg6, fonts-material-design-icons-iconfont")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
# The login entries under /etc are the administrator's to change: an upgrade keeps their edits.
if(IS_ABSOLUTE "${QUORVALE_AUTOSTART_DIR}" AND QUORVALE_AUTOSTART_DIR MATCHES "^/etc/")
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles CONTENT
        "${QUORVALE_AUTOSTART_DIR}/${QUORVALE_APP_ID}.desktop\n${QUORVALE_AUTOSTART_DIR}/${QUORVALE_APP_ID}.widgets.desktop\n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)
endif()
include(CPack)
