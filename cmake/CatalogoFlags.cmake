# Compiler flags are set per target, never globally.
function(catalogo_target_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
        -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough)
    if(CATALOGO_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII
        QT_NO_URL_CAST_FROM_STRING QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    # Every test program links the same static libraries, and their debug information, repeated in
    # each, filled the disk of a CI run: it is kept compressed (debuggers and the sanitizers read it
    # as it is), and an archive names its objects instead of holding a second copy.
    target_compile_options(${target} PRIVATE -gz)
    target_link_options(${target} PRIVATE -gz)
    get_target_property(_tipo ${target} TYPE)
    if(_tipo STREQUAL STATIC_LIBRARY)
        set_property(TARGET ${target} APPEND PROPERTY STATIC_LIBRARY_OPTIONS --thin)
    endif()
endfunction()

# A test executable for one area, registered with CTest; widget tests need no display.
function(catalogo_add_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/common/VigiaSaltos.cpp)
    catalogo_target_flags(${name})
    target_link_libraries(${name} PRIVATE ${T_LIBS} catalogo_testcommon GTest::gtest GTest::gmock)
    target_compile_definitions(${name} PRIVATE
        CATALOGO_SALTOS_PERMITIDOS="${PROJECT_SOURCE_DIR}/tests/allowed-skips")
    add_test(NAME ${name} COMMAND ${name})
    # Each program its own user folders: programs run side by side, and none touches the real ones.
    set(_casa ${CMAKE_BINARY_DIR}/casas/${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CATALOGO_SOURCE_DIR=${PROJECT_SOURCE_DIR};CATALOGO_BIN_DIR=${CMAKE_BINARY_DIR}/bin;CATALOGO_TESTE=${name};XDG_CONFIG_HOME=${_casa}/config;XDG_DATA_HOME=${_casa}/data;XDG_CACHE_HOME=${_casa}/cache"
        TIMEOUT 900)
    if(name IN_LIST CATALOGO_TESTES_COM_FIOS)
        set_tests_properties(${name} PROPERTIES LABELS fios)
    endif()
endfunction()
