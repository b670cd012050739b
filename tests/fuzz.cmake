# Fuzz targets, tests/fuzz/<name>.cpp, each with its seed corpus in
# tests/fuzz/<name>/. With clang (the fuzz preset) they are libFuzzer
# programs, and each runs for a bounded time as a CTest test labelled fuzz;
# what it finds goes to <tree>/fuzz/<name>/, the seeds stay as committed.
# With another compiler each is a plain program that runs its seeds once, so
# the corpora also pass through the gcc trees and their sanitizers.
set(fuzz_targets teclas objetos primitivas archivos)
set(fuzz_seconds 60)

add_custom_target(fuzzers)
foreach(name ${fuzz_targets})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/${name})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_executable(fuzz_${name} fuzz/${name}.cpp)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(found ${CMAKE_BINARY_DIR}/fuzz/${name})
    file(MAKE_DIRECTORY ${found})
    set(test fuzz.${name})
    add_test(NAME ${test}
      COMMAND fuzz_${name} -max_total_time=${fuzz_seconds} -timeout=10 -close_fd_mask=1
              -print_final_stats=1 -artifact_prefix=${found}/ ${found} ${seeds})
    set_tests_properties(${test} PROPERTIES LABELS fuzz TIMEOUT 120)
  else()
    add_executable(fuzz_${name} fuzz/${name}.cpp fuzz/semillas.cpp)
    set(test fuzz.${name}.seeds)
    add_test(NAME ${test} COMMAND fuzz_${name} ${seeds})
  endif()
  add_dependencies(fuzzers fuzz_${name})
  set_target_properties(fuzz_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
  target_link_libraries(fuzz_${name} PRIVATE calc_units)
  target_compile_definitions(fuzz_${name} PRIVATE CALC_DATOS="${PROJECT_SOURCE_DIR}/data")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "${calc_entorno}")
endforeach()
