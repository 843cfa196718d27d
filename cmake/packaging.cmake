# Installs Kestrova where a Linux desktop looks for it and builds its Debian package
# (cpack -G DEB). Included from the top-level CMakeLists.txt after the program target exists.
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/applicationid.cmake)

kestrova_application_id(KESTROVA_APPLICATION_ID "${KESTROVA_ORGANIZATION_DOMAIN}" Kestrova)
set(KESTROVA_HOMEPAGE_URL "https://${KESTROVA_ORGANIZATION_DOMAIN}/" CACHE STRING "Home page named in the AppStream metadata")
set(KESTROVA_SCREENSHOTS_URL "https://${KESTROVA_ORGANIZATION_DOMAIN}/screenshots/"
    CACHE STRING "Where the README's screenshots (docs/screenshots/) are published, for the AppStream metadata")
set(KESTROVA_PACKAGE_MAINTAINER "The Kestrova developers <packaging@kestrova.org>"
    CACHE STRING "Maintainer field of the Debian package")

# The window names its desktop entry so that docks group it under the entry's icon.
target_compile_definitions(kestrova PRIVATE KESTROVA_APPLICATION_ID="${KESTROVA_APPLICATION_ID}")
if(TARGET kestrova-testhooks)
    target_compile_definitions(kestrova-testhooks PRIVATE KESTROVA_APPLICATION_ID="${KESTROVA_APPLICATION_ID}")
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(kestrova_docdir ${CMAKE_INSTALL_DATADIR}/doc/kestrova)
set(kestrova_generated ${CMAKE_BINARY_DIR}/packaging)

# Only the program users run: the tests' kestrova-testhooks never goes into the installation or package.
install(TARGETS kestrova RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

configure_file(${PROJECT_SOURCE_DIR}/packaging/kestrova.desktop.in
    ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/kestrova.metainfo.xml.in
    ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.metainfo.xml @ONLY)
install(FILES ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Launchers that start the program over D-Bus (DBusActivatable) pass their activation token that way.
configure_file(${PROJECT_SOURCE_DIR}/packaging/kestrova.service.in
    ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.service @ONLY)
install(FILES ${kestrova_generated}/${KESTROVA_APPLICATION_ID}.service
    DESTINATION ${CMAKE_INSTALL_DATADIR}/dbus-1/services)

# The icon: the scalable source plus the fixed sizes that menus and docks without SVG
# support pick, rendered from it at build time.
set(KESTROVA_ICON_SOURCE ${PROJECT_SOURCE_DIR}/src/assets/icon.svg)
set(KESTROVA_ICON_SIZES 16 32 48 64 128 256)
set(kestrova_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
if(EXISTS ${KESTROVA_ICON_SOURCE})
    find_program(RSVG_CONVERT rsvg-convert)
    if(NOT RSVG_CONVERT)
        message(FATAL_ERROR "rsvg-convert renders the icons: install librsvg2-bin (scripts/setup.sh)")
    endif()
    set(rendered_icons)
    foreach(size IN LISTS KESTROVA_ICON_SIZES)
        set(png ${kestrova_generated}/icons/${size}x${size}/${KESTROVA_APPLICATION_ID}.png)
        add_custom_command(OUTPUT ${png}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${kestrova_generated}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${KESTROVA_ICON_SOURCE}
            DEPENDS ${KESTROVA_ICON_SOURCE}
            COMMENT "Rendering the ${size}x${size} icon"
            VERBATIM)
        list(APPEND rendered_icons ${png})
        install(FILES ${png} DESTINATION ${kestrova_hicolor}/${size}x${size}/apps)
    endforeach()
    add_custom_target(kestrova_icons ALL DEPENDS ${rendered_icons})
    install(FILES ${KESTROVA_ICON_SOURCE} DESTINATION ${kestrova_hicolor}/scalable/apps
        RENAME ${KESTROVA_APPLICATION_ID}.svg)
else()
    message(WARNING "${KESTROVA_ICON_SOURCE} is missing: the desktop entry will have no icon")
endif()

# Debian wants the changelog and the manual page compressed, reproducibly (no name, no time).
find_program(GZIP gzip REQUIRED)
foreach(doc changelog kestrova.1)
    add_custom_command(OUTPUT ${kestrova_generated}/${doc}.gz
        COMMAND ${GZIP} -9 --no-name --stdout ${PROJECT_SOURCE_DIR}/packaging/${doc} > ${kestrova_generated}/${doc}.gz
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
        COMMENT "Compressing ${doc}")
endforeach()
add_custom_target(kestrova_docs ALL DEPENDS ${kestrova_generated}/changelog.gz ${kestrova_generated}/kestrova.1.gz)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${kestrova_generated}/changelog.gz
    DESTINATION ${kestrova_docdir})
install(FILES ${kestrova_generated}/kestrova.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrova)
set(CPACK_PACKAGE_VENDOR "The Kestrova developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${KESTROVA_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "focus timer with a task history and a to-do list")
set(CPACK_PACKAGE_DESCRIPTION
    "Kestrova helps you work on one task at a time in timed intervals. Set hours,
minutes and an optional description, start the countdown and watch it on a
radial dial and in the tray icon. Kestrova tells you at 25, 50 and 75 % and
when the time is up, keeps every finished interval in a history and holds a
to-do list whose items you can start, mark done or remove.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KESTROVA_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time by the QML engine and the image reader, so the library scan misses them; the
# sound theme holds the file played at the end of a task (libcanberra0 comes from the library scan); the
# Wayland platform is a plugin too.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qml-module-qtquick2, qml-module-qtquick-window2, qml-module-qtquick-controls2, qml-module-qtquick-templates2, qml-module-qtquick-layouts, qml-module-qtgraphicaleffects, qml-module-qtcharts, qml-module-qt-labs-platform, libqt5svg5, sound-theme-freedesktop, qtwayland5")
# Event sounds tagged as events on PulseAudio and PipeWire.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcanberra-pulse")
# The idle-time backends for X11 and Wayland are plugins in the library's package, loaded at run time.
string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", libkf5idletime5")
include(CPack)
