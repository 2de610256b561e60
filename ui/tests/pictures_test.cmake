# Draws the pictures again from the texts in the repository and compares them
# with the committed ones, byte for byte.
file(REMOVE_RECURSE ${WORK})
foreach(language english german norwegian french)
    file(COPY ${SOURCE}/${language}/pictures.txt DESTINATION ${WORK}/${language})
endforeach()
file(MAKE_DIRECTORY ${WORK}/icon)
execute_process(COMMAND ${DRAW} ${WORK} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "drawing failed: ${result}")
endif()
foreach(file english/start.png english/wait.png german/start.png german/wait.png
        norwegian/start.png norwegian/wait.png french/start.png french/wait.png
        icon/tessarine-16.png icon/tessarine-22.png icon/tessarine-24.png icon/tessarine-32.png
        icon/tessarine-48.png icon/tessarine-64.png icon/tessarine-128.png icon/tessarine-256.png)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${file} ${SOURCE}/${file}
        RESULT_VARIABLE different)
    if(different)
        message(FATAL_ERROR "${file} differs from what its program draws: "
                            "run cmake --build <build> --target pictures")
    endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
