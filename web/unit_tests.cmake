# The core's GoogleTest suites compiled to WebAssembly and run under node (ctest in
# build-web/, label web): the same tests as the native build's, on Emscripten's C++ library
# and its 32-bit WebAssembly. GoogleTest comes from Debian's sources in /usr/src/googletest.
# Left out, because they compare with iconv's CP932 (through tests/reference), which
# Emscripten's iconv does not have: the codec's suite, and the decode suite's iconv
# comparisons (the native build runs them all).
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/support ${CMAKE_BINARY_DIR}/tests/support)
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/reference ${CMAKE_BINARY_DIR}/tests/reference)

find_program(NODE node REQUIRED)
set(tests ${PROJECT_SOURCE_DIR}/tests)
function(add_web_unit_tests name filter)
  add_executable(${name}_wasm ${ARGN})
  target_link_libraries(${name}_wasm PRIVATE view decode display reference test_support
                        gtest_main)
  # node's own file system, for the tests that write files; enough stack for the suites.
  target_link_options(${name}_wasm PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
                      -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=1)
  # Emscripten 3.1.6's output breaks on node's own fetch.
  add_test(NAME web/unit/${name}
           COMMAND ${NODE} --no-experimental-fetch $<TARGET_FILE:${name}_wasm>
                   --gtest_filter=${filter})
  set_tests_properties(web/unit/${name} PROPERTIES LABELS web)
endfunction()
set(with_iconv "JisToSjis.AgreesWithIconvOnEveryJisX0208Character:JisToSjis.AgreesWithIconvOnRunsOfEveryLength:RomajiToKana.UpperCasesDoubleByteLetters:EdgeCases/RomajiCases.*")
add_web_unit_tests(decode "-${with_iconv}" ${tests}/decode/jis_test.cpp ${tests}/decode/romaji_table_test.cpp
                   ${tests}/decode/romaji_test.cpp)
add_web_unit_tests(display "*" ${tests}/display/glyph_test.cpp ${tests}/display/font_shape_test.cpp
                   ${tests}/display/font_distinct_test.cpp ${tests}/display/layout_test.cpp)
add_web_unit_tests(view "*" ${tests}/view/editor_text_test.cpp ${tests}/view/render_test.cpp
                   ${tests}/view/render_reference_test.cpp ${tests}/view/refresh_test.cpp
                   ${tests}/view/file_commands_test.cpp ${tests}/view/file_encoding_test.cpp)
# The page's own mirror of the editor's edits.
add_web_unit_tests(text_mirror "*" ${CMAKE_CURRENT_SOURCE_DIR}/text_mirror_test.cpp
                   ${CMAKE_CURRENT_SOURCE_DIR}/text_mirror.cpp)
target_include_directories(text_mirror_wasm PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
