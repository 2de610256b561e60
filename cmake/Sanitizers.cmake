# AddressSanitizer and UndefinedBehaviorSanitizer, or ThreadSanitizer, for the
# whole build. The test script builds the layers below the window both ways.
option(TESSARINE_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TESSARINE_SANITIZE_THREAD "Build with ThreadSanitizer" OFF)

if(TESSARINE_SANITIZE AND TESSARINE_SANITIZE_THREAD)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer")
endif()

if(TESSARINE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=all)
    add_link_options(-fsanitize=address,undefined)
endif()

if(TESSARINE_SANITIZE_THREAD)
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()
