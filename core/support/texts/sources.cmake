# The English plural forms of the texts that count, built from plurals_en.ts into the program's
# resources, for the application and the widget program alike.
find_program(QUORVALE_LRELEASE NAMES lrelease lrelease-qt6 HINTS /usr/lib/qt6/bin "${QT6_INSTALL_PREFIX}/bin"
             REQUIRED)
set(quorvale_plurals_qm ${CMAKE_CURRENT_BINARY_DIR}/plurals_en.qm)
add_custom_command(OUTPUT ${quorvale_plurals_qm}
    COMMAND ${QUORVALE_LRELEASE} -silent ${CMAKE_CURRENT_LIST_DIR}/plurals_en.ts -qm ${quorvale_plurals_qm}
    DEPENDS ${CMAKE_CURRENT_LIST_DIR}/plurals_en.ts
    VERBATIM)
target_sources(quorvale_widgetdata PRIVATE
    support/texts/pluraltexts.cpp support/texts/pluraltexts.h
)
qt_add_resources(quorvale_widgetdata quorvale_plurals PREFIX /texts BASE ${CMAKE_CURRENT_BINARY_DIR}
    FILES ${quorvale_plurals_qm})
