# Which licence covers which file: LICENSES/ holds the texts, .reuse/dep5 gives each part its
# licence, and a few files that are copied on their own name theirs at the top. Two tests keep
# that true: `reuse lint` fails on any file no licence covers (a new top-level file or folder
# until .reuse/dep5 names it), CheckSpdxHeaders.cmake on a file whose own licence is not its
# part's. Both look at the files git knows (and untracked ones it does not ignore, so build
# trees are left out), hence only in a git checkout.
if(NOT BUILD_TESTING OR NOT EXISTS ${PROJECT_SOURCE_DIR}/.git)
  return()
endif()
find_program(REUSE_PROGRAM reuse REQUIRED)
find_package(Git REQUIRED)

add_test(NAME licences.reuse_lint COMMAND ${REUSE_PROGRAM} --root ${PROJECT_SOURCE_DIR} lint)
add_test(NAME licences.spdx_headers
  COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DGIT=${GIT_EXECUTABLE}
          -P ${PROJECT_SOURCE_DIR}/cmake/CheckSpdxHeaders.cmake)
set_tests_properties(licences.reuse_lint licences.spdx_headers PROPERTIES TIMEOUT 120)
