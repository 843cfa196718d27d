# Resource collections compiled into the program.
set(KESTROVA_RESOURCE_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/qml/qml.qrc
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/assets.qrc)

# The Roboto fonts come from Debian's fonts-roboto-unhinted at build time and are never committed.
set(KESTROVA_FONT_DIR "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF" CACHE PATH
    "Folder with Roboto-Regular.ttf, Roboto-Medium.ttf and Roboto-Bold.ttf")
foreach(font Roboto-Regular.ttf Roboto-Medium.ttf Roboto-Bold.ttf)
    if(NOT EXISTS "${KESTROVA_FONT_DIR}/${font}")
        message(FATAL_ERROR "${font} not found in ${KESTROVA_FONT_DIR}: install fonts-roboto-unhinted "
            "(scripts/setup.sh) or set KESTROVA_FONT_DIR")
    endif()
endforeach()
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts.qrc.in ${CMAKE_CURRENT_BINARY_DIR}/fonts.qrc @ONLY)
list(APPEND KESTROVA_RESOURCE_FILES ${CMAKE_CURRENT_BINARY_DIR}/fonts.qrc)
