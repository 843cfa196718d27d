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

# Translations: translations/kestrova_<language>.ts become .qm files in the resources under :/i18n.
file(GLOB KESTROVA_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/translations/*.ts)
set_source_files_properties(${KESTROVA_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/i18n)
qt5_add_translation(KESTROVA_QM_FILES ${KESTROVA_TS_FILES} OPTIONS -silent)
set(KESTROVA_QM_ENTRIES "")
foreach(qm ${KESTROVA_QM_FILES})
    get_filename_component(qm_name ${qm} NAME)
    string(APPEND KESTROVA_QM_ENTRIES "        <file>${qm_name}</file>\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/i18n/translations.qrc CONTENT
    "<RCC>\n    <qresource prefix=\"/i18n\">\n${KESTROVA_QM_ENTRIES}    </qresource>\n</RCC>\n")
# Not through AUTORCC: the .qm files only exist once the build made them.
qt5_add_resources(KESTROVA_TRANSLATION_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/i18n/translations.qrc)
list(APPEND KESTROVA_RESOURCE_FILES ${KESTROVA_TRANSLATION_SOURCES})
