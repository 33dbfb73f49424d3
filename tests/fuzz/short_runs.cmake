# The test suite's short runs of the fuzz targets: one test builds them all with clang
# in build/fuzz, then each target runs for a few seconds from its seed corpus. They are built
# unoptimised: for runs this short the optimised build costs more than it gains.
set(VUDI_FUZZ_TARGETS
  bridge_message_fuzz loopback_return_fuzz minisign_fuzz semver_fuzz
  update_feed_fuzz update_prefs_fuzz vault_readers_fuzz)
set(VUDI_FUZZ_SECONDS 15 CACHE STRING "Length of each fuzz target's run in the test suite")

add_test(NAME fuzz_targets_build
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/build-targets.sh ${CMAKE_BINARY_DIR}/fuzz -O0)
set_tests_properties(fuzz_targets_build PROPERTIES
  FIXTURES_SETUP fuzz_targets SKIP_RETURN_CODE 77 TIMEOUT 600 LABELS fuzz)
foreach(target IN LISTS VUDI_FUZZ_TARGETS)
  add_test(NAME ${target}_short
    COMMAND bash ${CMAKE_SOURCE_DIR}/tests/fuzz/short-run.sh ${CMAKE_BINARY_DIR}/fuzz ${target} ${VUDI_FUZZ_SECONDS})
  set_tests_properties(${target}_short PROPERTIES
    FIXTURES_REQUIRED fuzz_targets SKIP_RETURN_CODE 77 TIMEOUT 300 LABELS fuzz)
endforeach()

if(VUDI_FUZZ)
  add_subdirectory(${CMAKE_SOURCE_DIR}/tests/fuzz ${CMAKE_BINARY_DIR}/fuzz-in-tree)
endif()
