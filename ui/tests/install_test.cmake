# Installs the build into a fresh prefix and checks that the program, its
# language modules and help pages lie side by side, reachable from bin/, and
# that the desktop entry and icons are where desktops look for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(program_folder ${PREFIX}/${LIBDIR}/tessarine)
foreach(file tessarine german.rcc norwegian.rcc french.rcc Help/index.html Help/index-de.html
        Help/index-nb.html Help/index-fr.html Help/help.css)
    if(NOT EXISTS ${program_folder}/${file})
        message(FATAL_ERROR "missing beside the program: ${file}")
    endif()
endforeach()
foreach(file share/applications/tessarine.desktop share/icons/hicolor/48x48/apps/tessarine.png
        share/icons/hicolor/64x64/apps/tessarine.png
        share/icons/hicolor/128x128/apps/tessarine.png)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "missing: ${file}")
    endif()
endforeach()

if(NOT IS_SYMLINK ${PREFIX}/bin/tessarine)
    message(FATAL_ERROR "bin/tessarine is not a link")
endif()
file(REAL_PATH ${PREFIX}/bin/tessarine resolved)
file(REAL_PATH ${program_folder}/tessarine expected)
if(NOT resolved STREQUAL expected)
    message(FATAL_ERROR "bin/tessarine leads to ${resolved}, not ${expected}")
endif()
file(STRINGS ${PREFIX}/share/applications/tessarine.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=tessarine")
    message(FATAL_ERROR "unexpected ${exec}")
endif()
file(REMOVE_RECURSE ${PREFIX})
