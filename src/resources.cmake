# Resource collections compiled into the program.
set(KESTROVA_RESOURCE_FILES
    ${CMAKE_CURRENT_SOURCE_DIR}/qml/qml.qrc
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/assets.qrc)
