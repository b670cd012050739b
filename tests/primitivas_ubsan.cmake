# The raster tests once more, with the graphics unit built under the
# undefined-behaviour sanitizer: whatever coordinates a caller passes, the
# primitives must neither overflow nor step outside the pixel memory.
add_executable(prueba_primitivas_ubsan ${CMAKE_CURRENT_SOURCE_DIR}/prueba_primitivas.cpp
  ${PROJECT_SOURCE_DIR}/graphics/lienzo.cpp)
target_compile_options(prueba_primitivas_ubsan PRIVATE -fsanitize=undefined -fno-sanitize-recover=all)
target_link_options(prueba_primitivas_ubsan PRIVATE -fsanitize=undefined)
target_link_libraries(prueba_primitivas_ubsan PRIVATE calc_units GTest::gtest_main)
gtest_discover_tests(prueba_primitivas_ubsan DISCOVERY_MODE PRE_TEST TEST_PREFIX ubsan.
  PROPERTIES ENVIRONMENT "${calc_entorno}")
