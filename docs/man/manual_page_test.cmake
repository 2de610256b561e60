# A manual page sets without a warning from groff.
execute_process(COMMAND ${GROFF} -man -ww -z -t ${PAGE}
    RESULT_VARIABLE result ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "${PAGE}: groff ${result}\n${warnings}")
endif()
# Scripts read the exit statuses there.
file(READ ${PAGE} text)
if(NOT text MATCHES "\n\\.SH \"?EXIT STATUS\"?\n")
    message(FATAL_ERROR "${PAGE} has no EXIT STATUS section")
endif()
