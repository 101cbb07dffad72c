# Install rules: both programs, the sound plugin, the menu and login entries, the icon and the
# AppStream metadata, in the places GNUInstallDirs names. `make install` installs into the user's
# prefix through them; CPack packs the same files into a .deb.
include(GNUInstallDirs)

set(QUORVALE_APP_ID com.dorvinhalt.quorvale)
# The prefixes of a system install: their login entries go to /etc/xdg/autostart, where sessions
# read them. Any other prefix (`make install` into ~/.local) installs none; the application writes
# the user's own at its first start. Decided from the prefix of each install, never from what the
# build folder was first configured with.
set(QUORVALE_SYSTEM_PREFIX_REGEX "^/(usr(/local)?)?/?$")
set(QUORVALE_SYSTEM_AUTOSTART_DIR /etc/xdg/autostart)

install(TARGETS quorvale quorvale-widgets RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS quorvale_sound LIBRARY DESTINATION ${QUORVALE_PLUGIN_DIR})

set(desktop_dir ${PROJECT_SOURCE_DIR}/app/desktop)
install(FILES ${desktop_dir}/${QUORVALE_APP_ID}.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT desktop)
install(FILES ${desktop_dir}/${QUORVALE_APP_ID}-symbolic.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/symbolic/apps COMPONENT desktop)

# The manual pages and the package's changelog go compressed, as Debian keeps them; made beside the
# programs, so an install of the programs alone finds them.
set(compressed_dir ${CMAKE_CURRENT_BINARY_DIR}/compressed)
set(compressed)
foreach(source app/desktop/quorvale.1 widgets/desktop/quorvale-widgets.1 app/desktop/changelog)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${compressed_dir}/${name}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${compressed_dir}
        COMMAND gzip -9nc ${PROJECT_SOURCE_DIR}/${source} > ${compressed_dir}/${name}.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed ${compressed_dir}/${name}.gz)
endforeach()
add_custom_target(quorvale_compressed_docs DEPENDS ${compressed})
add_dependencies(quorvale quorvale_compressed_docs)
add_dependencies(quorvale-widgets quorvale_compressed_docs)
install(FILES ${compressed_dir}/quorvale.1.gz ${compressed_dir}/quorvale-widgets.1.gz
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT desktop)
install(FILES ${desktop_dir}/copyright ${compressed_dir}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvale COMPONENT desktop)
install(FILES ${desktop_dir}/${QUORVALE_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)

# The Exec keys name the installed programs, so the entries are written at install time, when
# the prefix (also one given to `cmake --install --prefix`) is known, straight to their folders
# (below DESTDIR), leaving nothing in the build folder.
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
    set(folders_applications \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    set(folders_autostart \"\")
    if(\"\${CMAKE_INSTALL_PREFIX}\" MATCHES \"${QUORVALE_SYSTEM_PREFIX_REGEX}\")
        set(folders_autostart \"${QUORVALE_SYSTEM_AUTOSTART_DIR}\")
    endif()
    foreach(entry ${entries})
        string(REPLACE \"|\" \";\" fields \"\${entry}\")
        list(GET fields 0 template)
        list(GET fields 1 program)
        list(GET fields 2 kind)
        list(GET fields 3 name)
        if(NOT \"\${folders_\${kind}}\" STREQUAL \"\")
            set(path \"\${folders_\${kind}}/\${name}\")
            message(STATUS \"Installing: \$ENV{DESTDIR}\${path}\")
            quorvale_write_desktop_entry(\"${PROJECT_SOURCE_DIR}/\${template}\" \"\${bindir}/\${program}\"
                \"\$ENV{DESTDIR}\${path}\")
            list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\$ENV{DESTDIR}\${path}\")
        endif()
    endforeach()
" COMPONENT desktop)

set(CPACK_PACKAGE_NAME quorvale)
set(CPACK_PACKAGE_VENDOR "Dorvinhalt")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tasks, calendar, habits and a focus timer in one window")
set(CPACK_PACKAGE_CONTACT "Quorvale developers <quorvale@dorvinhalt.com>")
# Lines of at most 79 columns, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION "Quorvale is a planner for one person and the people they plan with:
tasks in lists and folders with tags, filters, templates, subtasks, reminders
and recurrence; a calendar beside imported events; an Eisenhower matrix;
habits with streaks; and a focus timer that grows plants in a grove.
Everything is stored on the computer; sync with partners is optional.
.
Desktop widgets show today's tasks, the coming days, habits and focus time.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dorvinhalt.com/quorvale")
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs load at run time, which no shared-library dependency names: QML modules, the
# SVG image plugin, the symbol font, the keyring library the keychain opens to sign in and the
# Wayland plugin the application runs on under a Wayland session.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml6-module-qtquick, qml6-module-qtquick-controls, qml6-module-qtquick-layouts, qml6-module-qtquick-shapes, qml6-module-qtquick-templates, qml6-module-qtquick-window, qml6-module-qtqml-workerscript, qml6-module-qtquick-dialogs, qml6-module-qt-labs-folderlistmodel, qml6-module-qt-labs-qmlmodels, libqt6svg6, fonts-material-design-icons-iconfont, libsecret-1-0, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, fonts-noto-color-emoji")
set(CPACK_STRIP_FILES ON)
# The package is laid out below DESTDIR with the prefix it installs to, so the install sees /usr
# and the login entries land in /etc.
set(CPACK_SET_DESTDIR ON)
# The login entries under /etc are the administrator's to change: an upgrade keeps their edits.
if(CMAKE_INSTALL_PREFIX MATCHES "${QUORVALE_SYSTEM_PREFIX_REGEX}")
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles CONTENT
        "${QUORVALE_SYSTEM_AUTOSTART_DIR}/${QUORVALE_APP_ID}.desktop\n${QUORVALE_SYSTEM_AUTOSTART_DIR}/${QUORVALE_APP_ID}.widgets.desktop\n")
    set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/debian/conffiles)
endif()
include(CPack)
