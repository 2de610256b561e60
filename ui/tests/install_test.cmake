# Installs the build into a fresh prefix and checks that the programs, their
# language modules and help pages are where the install layout puts them, and
# the desktop entry, the file types and the icons where desktops look for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(data_folder ${PREFIX}/${DATADIR})
foreach(file german.rcc norwegian.rcc french.rcc Help/index.html Help/index-de.html
        Help/index-nb.html Help/index-fr.html Help/help.css)
    if(NOT EXISTS ${data_folder}/${file})
        message(FATAL_ERROR "missing in the data folder: ${file}")
    endif()
endforeach()
set(expected ${BINDIR}/tessarine ${BINDIR}/tessarine-cli ${LIBDIR}/tessarine-pages.so
    share/applications/tessarine.desktop
    share/mime/packages/tessarine.xml share/icons/hicolor/scalable/apps/tessarine.svg)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/tessarine.png)
endforeach()
foreach(file IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "missing: ${file}")
    endif()
endforeach()
file(STRINGS ${PREFIX}/share/applications/tessarine.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=tessarine %f")
    message(FATAL_ERROR "unexpected ${exec}")
endif()
file(REMOVE_RECURSE ${PREFIX})
